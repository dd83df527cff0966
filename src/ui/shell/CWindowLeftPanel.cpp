/*
 * Shows the pages of one group as a flat, single-column tree and routes every change of selection
 * through the owner. Each item carries its page key under Qt::UserRole and is also kept in
 * m_mapItems by key, for SelectPage. The tree's selection model is replaced by a
 * CConfirmedSelectionModel whose check is ConfirmSelection. That check sends a WM_SHOWPAGE message
 * with the key to m_pOwner and reports whether the owner accepted it.
 */
#include "ui/shell/CWindowLeftPanel.h"

#include "ui/common/CWindowMessage.h"
#include "ui/common/WindowMessages.h"
#include "ui/shell/CConfirmedSelectionModel.h"
#include "ui/shell/PageKeys.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <span>

namespace {

constexpr int TREE_ID = 154;

struct PageItem {
    int m_nKey;
    const char* m_pszText;
};

constexpr PageItem TOOLS_ITEMS[] = {{PAGE_SETTINGS, "Settings"}, {PAGE_DELETE_FILES, "Delete Files"}};
constexpr PageItem HELP_ITEMS[] = {
    {PAGE_ABOUT, "About"}, {PAGE_HELP, "Help"}, {PAGE_CHECK_UPDATES, "Check for updates"}};

// An unknown group gives an empty span, so ShowGroup leaves the tree empty.
std::span<const PageItem> GroupItems(int nGroup) {
    switch (nGroup) {
    case CWindowLeftPanel::GROUP_TOOLS:
        return TOOLS_ITEMS;
    case CWindowLeftPanel::GROUP_HELP:
        return HELP_ITEMS;
    default:
        return {};
    }
}

} // namespace

CWindowLeftPanel::CWindowLeftPanel(QObject* pOwner, QWidget* pParent) : QWidget(pParent), m_pOwner(pOwner) {
    CreateTree();
}

void CWindowLeftPanel::CreateTree() {
    m_pTree = new QTreeWidget(this);
    m_pTree->setAccessibleName(QStringLiteral("Pages"));
    m_pTree->setObjectName(QString::number(TREE_ID));
    m_pTree->setGeometry(rect());
    m_pTree->setHeaderHidden(true);
    m_pTree->setColumnCount(1);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    QItemSelectionModel* pDefaultModel = m_pTree->selectionModel();
    m_pTree->setSelectionModel(new CConfirmedSelectionModel(
        m_pTree->model(), [this](const QModelIndex& index) { return ConfirmSelection(index); }, m_pTree));
    // setSelectionModel does not delete the model it replaces, so the old one is deleted here,
    // once the new one is installed.
    delete pDefaultModel;
    ShowSelectionAlways();
    setFocusProxy(m_pTree);
}

// The selection stays as visible while another window has the focus.
void CWindowLeftPanel::ShowSelectionAlways() {
    QPalette palette = m_pTree->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_pTree->setPalette(palette);
}

int CWindowLeftPanel::InitializePanel() {
    ShowGroup(GROUP_TOOLS);
    return 0;
}

void CWindowLeftPanel::ShowGroup(int nGroup) {
    ClearTree();
    for (const PageItem& item : GroupItems(nGroup)) {
        AppendItem(item.m_nKey, QString::fromLatin1(item.m_pszText));
    }
    // Selecting the first item goes through the confirming model, so the owner is asked to show
    // that item's page.
    if (m_pTree->topLevelItemCount() > 0) {
        m_pTree->setCurrentItem(m_pTree->topLevelItem(0));
    }
    // The group is recorded even when it has no items.
    m_nCurrentGroup = nGroup;
}

void CWindowLeftPanel::SelectPage(int nKey) {
    QTreeWidgetItem* pItem = m_mapItems.value(nKey);
    // A key that is not in the current group is ignored.
    if (pItem == nullptr) {
        return;
    }
    m_pTree->scrollToItem(pItem);
    m_pTree->setCurrentItem(pItem);
}

void CWindowLeftPanel::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    m_pTree->setGeometry(rect());
}

void CWindowLeftPanel::ClearTree() {
    if (!m_pTree->selectedItems().isEmpty()) {
        // The owner is told, with key 0, that the selection goes away; its answer is not used, and
        // the tree is cleared anyway.
        ConfirmSelection(QModelIndex());
    }
    // The map is emptied before clear() deletes the items it points to.
    m_mapItems.clear();
    m_pTree->clear();
}

void CWindowLeftPanel::AppendItem(int nKey, const QString& strText) {
    auto* pItem = new QTreeWidgetItem(m_pTree, QStringList{strText});
    pItem->setData(0, Qt::UserRole, nKey);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_mapItems.insert(nKey, pItem);
}

bool CWindowLeftPanel::ConfirmSelection(const QModelIndex& index) {
    // Without an owner, every selection goes through.
    if (m_pOwner == nullptr) {
        return true;
    }
    // An invalid index (no item) carries no key, which reads as 0.
    CWindowMessage message(WM_SHOWPAGE, index.data(Qt::UserRole).toInt());
    // sendEvent delivers the message synchronously, so its accepted flag holds the owner's answer
    // when the call returns.
    QCoreApplication::sendEvent(m_pOwner, &message);
    return message.isAccepted();
}
