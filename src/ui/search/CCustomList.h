#pragma once

#include <QHash>
#include <QTableView>

class QContextMenuEvent;
class QHelpEvent;
class QKeyEvent;

// The report-style list of the search page: rows selected whole, several at once, grid lines, no editing
// and no sorting of its own (the page sorts through its model). Each header section may carry a tip,
// shown while the mouse rests on the section wherever resizing has moved it. A cell too narrow for its text
// cuts it in the middle, since the end of a path tells most, and shows it whole as its tip.
class CCustomList final : public QTableView {
    Q_OBJECT

public:
    // Widest a tip's line may be at the reference font; longer tips wrap. It scales with the font in use.
    static constexpr int MAX_TIP_WIDTH = 100;

    explicit CCustomList(QWidget* pParent = nullptr);

    // Turns the header tips on; called once, before any SetHeaderTip.
    void EnableHeaderTips();
    // Gives header section nColumn the tip strText. False, and no tip, when the header has no such section.
    bool SetHeaderTip(int nColumn, const QString& strText);
    // The tip given to section nColumn; empty when it has none.
    QString HeaderTip(int nColumn) const;
    // strText as a tip shows it: broken at blanks into lines at most MAX_TIP_WIDTH pixels wide in the tip
    // font; a word wider than that keeps a line to itself.
    static QString WrapTipText(const QString& strText);
    // The width a column needs to show strText whole in a cell.
    int ColumnWidthFor(const QString& strText) const;
    // Shows an arrow in the head of nColumn for the order the rows are in; or none, for rows in their
    // own order.
    void ShowSortIndicator(int nColumn, bool bAscending);
    void HideSortIndicator();

signals:
    // The left mouse button clicked header section nColumn; other buttons are not reported.
    void HeaderClicked(int nColumn);
    // The user asked for a context menu: the right mouse button, the Menu key or Shift+F10. globalPos is
    // where it opens: at the mouse, or for a key at the current row (the top of the rows without one).
    void ContextMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    // Shows the tip of the section under the event's point, or hides the tip shown when it has none.
    void ShowHeaderTip(const QHelpEvent& event);
    // Shows a cell's full text while the cell cuts it, and no tip otherwise.
    void ShowCellTip(const QHelpEvent& event);
    // Where a context menu asked for from the keyboard opens, in global coordinates.
    QPoint KeyboardMenuPoint() const;

    QHash<int, QString> m_mapHeaderTips;
};
