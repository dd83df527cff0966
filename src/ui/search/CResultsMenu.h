#pragma once

#include <QMenu>

// The results list's context menu: Move to Trash, Open Containing Folder, Copy Path and Save List As….
// Its actions also answer their shortcuts while the list has the focus. It opens with popup(), never in
// a loop of its own, so that the program may end or lock while it shows.
class CResultsMenu final : public QMenu {
    Q_OBJECT

public:
    // Adds the actions to pList for their shortcuts; the menu is pList's child.
    explicit CResultsMenu(QWidget* pList);

    QAction* MoveToTrashAction() const { return m_pMoveToTrash; }
    QAction* OpenFolderAction() const { return m_pOpenFolder; }
    QAction* CopyPathAction() const { return m_pCopyPath; }
    QAction* SaveListAction() const { return m_pSaveList; }
    // Enables what the list allows: the row actions with rows selected, Move to Trash only while no job
    // runs, Save List As with rows shown.
    void EnableActions(int nSelectedRows, int nShownRows, bool bIdle);

private:
    QAction* AddListAction(QWidget* pList, const QString& strText, QKeySequence::StandardKey key);

    QAction* m_pMoveToTrash = nullptr;
    QAction* m_pOpenFolder = nullptr;
    QAction* m_pCopyPath = nullptr;
    QAction* m_pSaveList = nullptr;
};
