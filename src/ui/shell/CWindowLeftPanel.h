#pragma once

#include <QHash>
#include <QWidget>

class QModelIndex;
class QTreeWidget;
class QTreeWidgetItem;

// The navigation panel: a tree (id 154) that lists the pages of one group. Every change of the tree's
// selection, by the user or by this panel, first asks the owner with WM_SHOWPAGE (wParam the page key, 0
// for no item); an owner that ignores the event refuses, and the selection then stays where it was.
class CWindowLeftPanel final : public QWidget {
    Q_OBJECT

public:
    static constexpr int GROUP_TOOLS = 0;
    static constexpr int GROUP_HELP = 1;

    // pOwner receives the requests and must outlive the panel; without one every change is allowed.
    explicit CWindowLeftPanel(QObject* pOwner, QWidget* pParent = nullptr);

    // Shows the Tools group; run once by the owner once it can answer requests. Returns 0.
    int InitializePanel();
    // Fills the tree with the group's pages and selects the first; another number leaves the tree empty.
    void ShowGroup(int nGroup);
    // Scrolls to the page's item and selects it; a key not in the group on display does nothing.
    void SelectPage(int nKey);
    // The group on display; -1 before the first ShowGroup.
    int CurrentGroup() const { return m_nCurrentGroup; }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void CreateTree();
    void ShowSelectionAlways();
    // Empties the tree; its selection first moves to no item, which no answer can keep.
    void ClearTree();
    void AppendItem(int nKey, const QString& strText);
    // Asks the owner whether the selection may move to the item at index.
    bool ConfirmSelection(const QModelIndex& index);

    QObject* m_pOwner;
    QTreeWidget* m_pTree = nullptr;
    QHash<int, QTreeWidgetItem*> m_mapItems;
    int m_nCurrentGroup = -1;
};
