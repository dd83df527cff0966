#include "ui/search/CResultsMenu.h"

CResultsMenu::CResultsMenu(QWidget* pList) : QMenu(pList) {
    // Delete is the page's button, for good; the trash keeps no key, so that no key moves files by surprise.
    m_pMoveToTrash = AddListAction(pList, QStringLiteral("Move to Trash"), QKeySequence::UnknownKey);
    m_pOpenFolder = AddListAction(pList, QStringLiteral("Open Containing Folder"), QKeySequence::UnknownKey);
    addSeparator();
    m_pCopyPath = AddListAction(pList, QStringLiteral("Copy Path"), QKeySequence::Copy);
    m_pSaveList = AddListAction(pList, QStringLiteral("Save List As\u2026"), QKeySequence::SaveAs);
    m_pMoveToTrash->setIcon(QIcon::fromTheme(QStringLiteral("user-trash")));
    m_pOpenFolder->setIcon(QIcon::fromTheme(QStringLiteral("folder-open")));
    m_pCopyPath->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    m_pSaveList->setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
}

QAction* CResultsMenu::AddListAction(QWidget* pList, const QString& strText, QKeySequence::StandardKey key) {
    QAction* pAction = addAction(strText);
    // Every binding the desktop gives the key, such as Ctrl+Insert beside Ctrl+C.
    pAction->setShortcuts(key);
    pAction->setShortcutContext(Qt::WidgetShortcut);
    pList->addAction(pAction);
    return pAction;
}

void CResultsMenu::EnableActions(int nSelectedRows, int nShownRows, bool bIdle) {
    const bool bSelection = nSelectedRows > 0;
    m_pMoveToTrash->setEnabled(bSelection && bIdle);
    m_pOpenFolder->setEnabled(bSelection);
    m_pCopyPath->setEnabled(bSelection);
    m_pSaveList->setEnabled(nShownRows > 0);
}
