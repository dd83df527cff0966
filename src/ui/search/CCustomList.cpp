#include "ui/search/CCustomList.h"

#include "ui/common/DialogUnits.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace {

// Above the text's height, so rows read like the system's list rows.
constexpr int ROW_PADDING = 4;

} // namespace

CCustomList::CCustomList(QWidget* pParent) : QTableView(pParent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The page sorts through its model, which keeps the sort state for the whole run.
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // One fixed height for every row: the view then lays out any number of rows without asking each.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + ROW_PADDING);
    QHeaderView* pHeader = horizontalHeader();
    pHeader->setSectionsClickable(true);
    pHeader->setHighlightSections(false);
    pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header reports clicks of the left button only.
    connect(pHeader, &QHeaderView::sectionClicked, this, &CCustomList::HeaderClicked);
}

void CCustomList::EnableHeaderTips() {
    horizontalHeader()->viewport()->installEventFilter(this);
}

bool CCustomList::SetHeaderTip(int nColumn, const QString& strText) {
    if (nColumn < 0 || nColumn >= horizontalHeader()->count()) {
        return false;
    }
    m_mapHeaderTips.insert(nColumn, strText);
    return true;
}

QString CCustomList::HeaderTip(int nColumn) const {
    return m_mapHeaderTips.value(nColumn);
}

QString CCustomList::WrapTipText(const QString& strText) {
    const QFontMetrics metrics(QToolTip::font());
    QStringList arrLines;
    for (const QString& strWord : strText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString strLonger = arrLines.isEmpty() ? strWord : arrLines.last() + QLatin1Char(' ') + strWord;
        if (!arrLines.isEmpty() && metrics.horizontalAdvance(strLonger) <= ScaledPixelsX(MAX_TIP_WIDTH)) {
            arrLines.last() = strLonger;
        } else {
            arrLines.append(strWord);
        }
    }
    return arrLines.join(QLatin1Char('\n'));
}

bool CCustomList::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == horizontalHeader()->viewport() && pEvent->type() == QEvent::ToolTip) {
        ShowHeaderTip(static_cast<const QHelpEvent&>(*pEvent));
        return true;
    }
    return QTableView::eventFilter(pWatched, pEvent);
}

void CCustomList::ShowHeaderTip(const QHelpEvent& event) {
    const QHeaderView* pHeader = horizontalHeader();
    const int nColumn = pHeader->logicalIndexAt(event.pos());
    const QString strTip = HeaderTip(nColumn);
    if (strTip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    // The section's place now, so that the tip goes when the mouse leaves the section.
    const QRect rectSection(pHeader->sectionViewportPosition(nColumn), 0, pHeader->sectionSize(nColumn),
                            pHeader->viewport()->height());
    QToolTip::showText(event.globalPos(), WrapTipText(strTip), pHeader->viewport(), rectSection);
}

int CCustomList::ColumnWidthFor(const QString& strText) const {
    // The item view keeps a focus frame's margin and a pixel clear of the text on either side, and the
    // grid line takes one more.
    const int nMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return fontMetrics().horizontalAdvance(strText) + 2 * nMargin + 1;
}

void CCustomList::ShowSortIndicator(int nColumn, bool bAscending) {
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(nColumn, bAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CCustomList::HideSortIndicator() {
    horizontalHeader()->setSortIndicatorShown(false);
}

bool CCustomList::viewportEvent(QEvent* pEvent) {
    if (pEvent->type() == QEvent::ToolTip) {
        ShowCellTip(static_cast<const QHelpEvent&>(*pEvent));
        return true;
    }
    return QTableView::viewportEvent(pEvent);
}

void CCustomList::ShowCellTip(const QHelpEvent& event) {
    const QModelIndex index = indexAt(event.pos());
    const QString strText = index.data().toString();
    const QRect rectCell = visualRect(index);
    if (!index.isValid() || ColumnWidthFor(strText) <= rectCell.width()) {
        QToolTip::hideText();
        return;
    }
    // As plain text: a file name may look like markup.
    QToolTip::showText(event.globalPos(),
                       QStringLiteral("<p style='white-space:pre'>%1</p>").arg(strText.toHtmlEscaped()),
                       viewport(), rectCell);
}

void CCustomList::keyPressEvent(QKeyEvent* pEvent) {
    // Not every platform turns these keys into a context menu event; asked twice, the menu opens once.
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    if ((pEvent->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (pEvent->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        emit ContextMenuRequested(KeyboardMenuPoint());
        pEvent->accept();
        return;
    }
    // The view claims Copy before any shortcut sees it; an action of the list's own that carries the key
    // goes first.
    const QKeySequence key(pEvent->keyCombination());
    for (QAction* pAction : actions()) {
        if (pAction->isEnabled() && pAction->shortcuts().contains(key)) {
            pAction->trigger();
            pEvent->accept();
            return;
        }
    }
    QTableView::keyPressEvent(pEvent);
}

void CCustomList::contextMenuEvent(QContextMenuEvent* pEvent) {
    // A mouse event's point is in the viewport's coordinates, as every mouse event of an item view.
    emit ContextMenuRequested(pEvent->reason() == QContextMenuEvent::Mouse
                                  ? viewport()->mapToGlobal(pEvent->pos())
                                  : KeyboardMenuPoint());
    pEvent->accept();
}

QPoint CCustomList::KeyboardMenuPoint() const {
    const QRect rectCurrent = visualRect(currentIndex());
    if (!rectCurrent.isValid()) {
        return viewport()->mapToGlobal(QPoint(0, 0));
    }
    // Inside the list even while the row or its cell is scrolled out of sight.
    const QRect rectView = viewport()->rect();
    return viewport()->mapToGlobal(QPoint(std::clamp(rectCurrent.center().x(), 0, rectView.right()),
                                          std::clamp(rectCurrent.center().y(), 0, rectView.bottom())));
}
