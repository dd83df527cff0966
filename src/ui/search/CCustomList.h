#pragma once

#include <QHash>
#include <QTableView>

class QHelpEvent;

// The report-style list of the search page: rows selected whole, several at once, grid lines, no editing
// and no sorting of its own (the page sorts through its model). Each header section may carry a tip,
// shown while the mouse rests on the section wherever resizing has moved it.
class CCustomList final : public QTableView {
    Q_OBJECT

public:
    // Widest a tip's line may be; longer tips wrap.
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

signals:
    // The left mouse button clicked header section nColumn; other buttons are not reported.
    void HeaderClicked(int nColumn);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // Shows the tip of the section under the event's point, or hides the tip shown when it has none.
    void ShowHeaderTip(const QHelpEvent& event);

    QHash<int, QString> m_mapHeaderTips;
};
