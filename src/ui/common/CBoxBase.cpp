#include "ui/common/CBoxBase.h"

#include "ui/common/CBoxText.h"
#include "ui/common/CGroupFrame.h"
#include "ui/common/CModalRun.h"
#include "ui/common/DialogUnits.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QIcon>
#include <QScreen>
#include <QtMath>
#include <algorithm>

namespace {

// The pixel layout of a box at the reference font: where its text sits, its frame and its size. The narrow
// box holds one or two buttons, the wide one five.
struct BoxMetrics {
    // The text's width while its height is measured, once widened, and when a single line is centred.
    int m_nMeasureWidth;
    int m_nTextWidth;
    int m_nCentredWidth;
    int m_nFrameWidth;
    int m_nBoxWidth;
    // The box's height beyond the text's: the frame's margin, the buttons and the space under them.
    int m_nHeightBelowText;
};

constexpr BoxMetrics NARROW{250, 265, 265, 285, 300, 60};
constexpr BoxMetrics WIDE{500, 515, 500, 520, 535, 70};

constexpr int TEXT_LEFT = 15;
constexpr int TEXT_TOP = 20;
constexpr int TEXT_MEASURE_HEIGHT = 80;
constexpr int FRAME_LEFT = 5;
constexpr int FRAME_HEIGHT_BELOW_TEXT = 30;
constexpr int BUTTONS_BELOW_TEXT = 35;

// The height plus leading of a line of the text, which is in the application's font; the text's layout
// starts each line on a whole pixel.
int LineHeight() {
    return qCeil(QFontMetricsF(QApplication::font()).lineSpacing());
}

// The text keeps clear of the frame's right line, which the wide box's text width would cross.
int TextWidthWithinFrame(int nTextWidth, int nFrameWidth) {
    constexpr int FRAME_LINE_WIDTH = 2;
    const int nInnerRight = ScaledPixelsX(FRAME_LEFT) + ScaledPixelsX(nFrameWidth) - FRAME_LINE_WIDTH;
    return std::min(ScaledPixelsX(nTextWidth), nInnerRight - ScaledPixelsX(TEXT_LEFT));
}

} // namespace

// The icons are compiled into this static library; registering them here keeps the linker from dropping
// them. Q_INIT_RESOURCE must be used outside any namespace.
static QIcon LoadBoxIcon(BoxIcon nIcon) {
    static const bool bRegistered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(bRegistered);
    return QIcon(QStringLiteral(":/icons/%1.png").arg(nIcon));
}

CBoxBase::CBoxBase(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                   const QString& strText, BoxIcon nIcon, bool bWide)
    : QDialog(pParent), m_strText(strText), m_strCaption(strCaption), m_bWide(bWide) {
    setWindowTitle(strTitle);
    setWindowIcon(LoadBoxIcon(nIcon));
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

int CBoxBase::Run() {
    const CModalRun run(*this);
    if (!run.Allowed()) {
        return QDialog::Rejected;
    }
    // QDialog::exec() would make a box without a parent application-modal; a loop of our own leaves every
    // other window usable and blocks only the parent's.
    setWindowModality(parentWidget() != nullptr ? Qt::WindowModal : Qt::NonModal);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    // A box ended while it was being shown has no loop left to wait for.
    if (isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    return result();
}

void CBoxBase::LayOut() {
    const BoxMetrics& metrics = m_bWide ? WIDE : NARROW;
    const int nTextLeft = ScaledPixelsX(TEXT_LEFT);
    const int nTextTop = ScaledPixelsY(TEXT_TOP);
    auto* pText = new CBoxText(m_strText, this);
    pText->Place(QRect(nTextLeft, nTextTop, ScaledPixelsX(metrics.m_nMeasureWidth),
                       ScaledPixelsY(TEXT_MEASURE_HEIGHT)));
    // The height keeps the line count at the narrower measuring width, so a text that fits one line only
    // once widened is centred in the taller area.
    const int nTextHeight = pText->LineCount() * LineHeight();
    pText->Place(QRect(nTextLeft, nTextTop, TextWidthWithinFrame(metrics.m_nTextWidth, metrics.m_nFrameWidth),
                       nTextHeight));
    if (pText->LineCount() == 1) {
        pText->CentreLines();
        pText->Place(QRect(nTextLeft, nTextTop, ScaledPixelsX(metrics.m_nCentredWidth), nTextHeight));
    }

    auto* pFrame = new CGroupFrame(m_strCaption, this);
    pFrame->setObjectName(QStringLiteral("-1"));
    pFrame->setGeometry(ScaledPixelsX(FRAME_LEFT), 0, ScaledPixelsX(metrics.m_nFrameWidth),
                        nTextHeight + ScaledPixelsY(FRAME_HEIGHT_BELOW_TEXT));

    PlaceButtons(nTextHeight + ScaledPixelsY(BUTTONS_BELOW_TEXT));
    // These heights were window heights, title bar included; Qt sizes the client area and the window
    // manager adds its frame, so the client gets the height less the title bar.
    setFixedSize(ScaledPixelsX(metrics.m_nBoxWidth), nTextHeight + ScaledPixelsY(metrics.m_nHeightBelowText));
    Centre();
}

void CBoxBase::Centre() {
    const QWidget* pOwner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QRect rectArea = pOwner != nullptr && pOwner->isVisible() && !pOwner->isMinimized()
                               ? pOwner->frameGeometry()
                               : screen()->availableGeometry();
    // The client area is centred: the window frame is not known before the box shows.
    QRect rectBox(QPoint(), size());
    rectBox.moveCenter(rectArea.center());
    setGeometry(rectBox);
}
