#pragma once

#include "ui/common/WindowMessages.h"
#include "ui/shell/ProductEntries.h"

#include <QHash>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <array>

class CAppData;
class CDivider;
class CMainToolBar;
class CPage;
class CTrayMenu;
class CWindowLeftPanel;
class CWindowRightPanel;
class CWindowSettings;

// The program's one top-level window: the toolbar across the top, the navigation panel, the divider and
// the page area holding the five pages, one of them shown. It comes back where the user left it and
// writes its placement back at exit. Closing it only hides it; ExitProgram is the one way out. It owns the
// notification-area icon and the icon's menu.
class CMainWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int ID_DIVIDER = 153;
    static constexpr int ID_TRAY_ICON = 150;

    // appData holds the preferences and the job protocol; it must outlive the window.
    explicit CMainWindow(CAppData& appData);
    ~CMainWindow() override;

    // Loads the preferences, builds the children, shows the settings page and places and shows the
    // window as the preferences say. Run once, right after construction; returns 1.
    int InitializeMainWindow();
    // Shows the page of nKey in the page area: 0 when shown, 1 when refused (key 0, or the user keeps
    // unapplied settings).
    int ShowPage(int nKey);
    // Ends the program in order: asks first while a worker runs (No: nothing changes), then removes the
    // tray icon, stores the placement, saves the preferences and destroys the window a moment later. Run
    // it with no dialog open; RequestExit and EndSession see to that.
    void ExitProgram();
    // The user's Exit: open dialogs end as Cancel and their callers return; then, unless unapplied settings
    // are kept, ExitProgram.
    void RequestExit();
    // The desktop session ends (its request to save, SIGTERM, SIGHUP): as RequestExit, but nothing is asked,
    // a running worker is stopped, and a notice goes to standard error, since nobody would answer a box.
    void EndSession();
    // Shows the window and brings it forward. While the program is locked it asks for the password first;
    // a prompt not answered right leaves the window hidden and the hidden show state stored.
    void OpenMainWindow();
    // Whether the program is locked: protected with a password and its window hidden. The window then shows
    // only after the password.
    bool IsLocked() const;
    // Shows the toolbar button of nCommand pressed and the others released.
    void CheckToolbarButton(int nCommand);
    // Whether a command may leave the current page: the user discards what the page holds unapplied.
    bool ConfirmDiscardSettings();
    // The window that runs the workers, which ExitProgram suspends, resumes and stops; it must outlive
    // this window or be unset first.
    void SetProgressWindow(QObject* pProgressWindow) { m_pProgressWindow = pProgressWindow; }
    // The key of the page shown, 0 before the first.
    int CurrentPage() const { return m_nCurrentPage; }

protected:
    bool event(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void ScaleDefaultPlacement();
    void CreateToolBar();
    void CreatePages();
    void AddPage(int nKey, CPage* pPage);
    void CreateDivider();
    void CreateTrayIcon();
    void RemoveTrayIcon();
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void OnCommand(int nCommand);
    // Hides the window when password protection is on; otherwise says that it is needed.
    void Lock();
    // Opens the window on a page of the Help group, once no unapplied settings stand in the way.
    void ShowHelpGroupPage(int nKey);
    void OpenProductPage(std::size_t nIndex);
    void OnDividerMoved(int nDelta);
    void LayOut();
    void FitCurrentPage();
    void SetDividerLimits();
    void ApplyMinimumSize();
    // Ends the open dialogs, then exits once their callers have returned to the top event loop.
    void ExitAfterDialogs(bool bSessionEnd);
    void ExitOnceUnwound();
    // Asks whether to exit while a worker runs, the worker held still meanwhile; stops it on Yes. At the end
    // of the session it stops the worker unasked.
    bool ConfirmStopWorker(const QString& strTitle, const QString& strQuestion);
    void SendToProgressWindow(WindowMessage nMessage);
    void StorePlacement();

    CAppData& m_appData;
    CMainToolBar* m_pToolBar = nullptr;
    CWindowRightPanel* m_pRightPanel = nullptr;
    CWindowLeftPanel* m_pLeftPanel = nullptr;
    CDivider* m_pDivider = nullptr;
    QSystemTrayIcon* m_pTrayIcon = nullptr;
    CTrayMenu* m_pTrayMenu = nullptr;
    // The two products the tray menu offers, chosen at start.
    std::array<ProductEntry, 2> m_arrProducts{};
    QHash<int, CPage*> m_mapPages;
    CWindowSettings* m_pWindowSettings = nullptr;
    // The preferred size of the page shown; this until the first page is shown.
    int m_nPageWidth = 450;
    int m_nPageHeight = 450;
    int m_nCurrentPage = 0;
    QPointer<QObject> m_pProgressWindow;
    bool m_bExiting = false;
    bool m_bExitPending = false;
    bool m_bSessionEnding = false;
};
