#include "ui/shell/CMainToolBar.h"

#include "ui/common/KeyedBitmap.h"

#include <QAction>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr QSize IMAGE_SIZE(40, 32);
// The bitmaps of the image list in its order; pure blue in them is transparent.
constexpr int IMAGE_BITMAPS[] = {95, 24, 31, 93, 31, 25};
constexpr QColor TRANSPARENT_COLOUR(0, 0, 255);
constexpr int NO_IMAGE = -1;
// The etched line along the bottom edge: a dark row over a light one, starting this far above the edge.
constexpr int ETCHED_LINE_TOP = 4;

} // namespace

CMainToolBar::CMainToolBar(QWidget* pParent) : QToolBar(pParent) {
    setObjectName(QString::number(ID_TOOLBAR));
    setMovable(false);
    setFloatable(false);
    setIconSize(IMAGE_SIZE);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setContentsMargins(0, 0, 0, ETCHED_LINE_TOP);
    for (const int nBitmap : IMAGE_BITMAPS) {
        m_arrImages.push_back(KeyedBitmap(nBitmap, TRANSPARENT_COLOUR));
    }
    AddButton(CMD_TOOLS, 0, "Tools");
    AddButton(CMD_HELP, 1, "Help");
    AddButton(CMD_SPACER, NO_IMAGE, nullptr);
    AddButton(CMD_LOCK, 3, "Lock");
    AddButton(CMD_SPACER, NO_IMAGE, nullptr);
    AddButton(CMD_EXIT, 5, "Exit");
    ShowChecked();
}

void CMainToolBar::AddButton(int nCommand, int nImage, const char* pszLabel) {
    QAction* pAction = addAction(pszLabel != nullptr ? QString::fromLatin1(pszLabel) : QString());
    widgetForAction(pAction)->setObjectName(QString::number(nCommand));
    if (nCommand == CMD_SPACER) {
        pAction->setEnabled(false);
        return;
    }
    pAction->setIcon(QIcon(m_arrImages[static_cast<std::size_t>(nImage)]));
    pAction->setCheckable(true);
    m_arrCheckable.push_back(pAction);
    connect(pAction, &QAction::triggered, this, [this, nCommand] {
        // The click toggled the button; what looks pressed is this toolbar's to say.
        ShowChecked();
        emit CommandTriggered(nCommand);
    });
}

void CMainToolBar::CheckButton(int nCommand) {
    m_nCheckedCommand = nCommand;
    ShowChecked();
}

void CMainToolBar::ShowChecked() {
    for (QAction* pAction : m_arrCheckable) {
        pAction->setChecked(widgetForAction(pAction)->objectName().toInt() == m_nCheckedCommand);
    }
}

void CMainToolBar::paintEvent(QPaintEvent* pEvent) {
    QToolBar::paintEvent(pEvent);
    QPainter painter(this);
    const int nTop = height() - ETCHED_LINE_TOP;
    painter.fillRect(0, nTop, width(), 1, palette().color(QPalette::Dark));
    painter.fillRect(0, nTop + 1, width(), 1, palette().color(QPalette::Light));
}
