#include "ui/shell/CMainWindow.h"

#include "app/CAppData.h"
#include "app/PromptCodes.h"
#include "engine/WorkerMessages.h"
#include "ui/common/CModalRun.h"
#include "ui/common/CPage.h"
#include "ui/common/CWindowMessage.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/DisplayNameText.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WindowMessages.h"
#include "ui/help/CWindowHelp.h"
#include "ui/help/CWindowHelpAbout.h"
#include "ui/progress/CWindowProgressUnDelete.h"
#include "ui/search/CWindowWiperEntries.h"
#include "ui/settings/CCheckPassword.h"
#include "ui/settings/CWindowSettings.h"
#include "ui/shell/CDivider.h"
#include "ui/shell/CMainToolBar.h"
#include "ui/shell/CTrayMenu.h"
#include "ui/shell/CWindowLeftPanel.h"
#include "ui/shell/CWindowRightPanel.h"
#include "ui/shell/PageKeys.h"
#include "ui/shell/ShowCommands.h"
#include "ui/update/CWindowHelpCheckUpdates.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <random>

namespace {

// The divider is this wide, and never closer to the right edge than this.
constexpr int DIVIDER_WIDTH = 3;
constexpr int DIVIDER_RIGHT_MARGIN = 6;
// The least upper limit of a drag.
constexpr int DIVIDER_LEAST_UPPER_LIMIT = 5;
// Room the minimum width keeps beside the navigation panel and the page: the divider, and the pixel by
// which its centre (where a drag's limit holds it) lies right of its left edge. A divider dragged to its
// upper limit then fits the window exactly. Qt's minimum is the client area's; the window frame is not
// counted.
constexpr int MINIMUM_WIDTH_SLACK = DIVIDER_WIDTH + 1;
// How often an exit waits to see whether the ended dialogs' callers have returned.
constexpr int UNWIND_POLL_MS = 10;
// Lets a stopped worker reach its end before the window goes.
constexpr unsigned long EXIT_DELAY_MS = 500;
constexpr int TRAY_ICON_BITMAP = 68;

} // namespace

CMainWindow::CMainWindow(CAppData& appData) : QWidget(nullptr), m_appData(appData) {
    setWindowTitle(DisplayNameText());
}

CMainWindow::~CMainWindow() = default;

int CMainWindow::InitializeMainWindow() {
    if (!m_appData.LoadSettings()) {
        ScaleDefaultPlacement();
    }
    m_arrProducts = PickProductEntries(std::random_device()());
    CreateToolBar();
    m_pRightPanel = new CWindowRightPanel(this);
    m_pRightPanel->setGeometry(QRect());
    CreatePages();
    m_pLeftPanel = new CWindowLeftPanel(this, this);
    m_pLeftPanel->setGeometry(QRect());
    m_pLeftPanel->InitializePanel();
    CreateDivider();
    ShowPage(PAGE_SETTINGS);
    m_pLeftPanel->setFocus();
    CreateTrayIcon();
    setGeometry(m_appData.m_nWindowLeft, m_appData.m_nWindowTop, m_appData.m_nWindowWidth,
                m_appData.m_nWindowHeight);
    ApplyShowCommand(*this, m_appData.m_nShowState);
    return 1;
}

// The defaults hold at the reference font; a stored placement is the user's own and stays in pixels.
void CMainWindow::ScaleDefaultPlacement() {
    m_appData.m_nWindowWidth = ScaledPixelsX(m_appData.m_nWindowWidth);
    m_appData.m_nWindowHeight = ScaledPixelsY(m_appData.m_nWindowHeight);
    m_appData.m_nDividerPos = ScaledPixelsX(m_appData.m_nDividerPos);
}

void CMainWindow::CreateToolBar() {
    m_pToolBar = new CMainToolBar(this);
    m_pToolBar->setGeometry(QRect());
    connect(m_pToolBar, &CMainToolBar::CommandTriggered, this, &CMainWindow::OnCommand);
}

void CMainWindow::CreatePages() {
    AddPage(PAGE_ABOUT, new CWindowHelpAbout(m_pRightPanel));
    m_pWindowSettings = new CWindowSettings(m_appData, m_pRightPanel);
    AddPage(PAGE_SETTINGS, m_pWindowSettings);
    AddPage(PAGE_HELP, new CWindowHelp(m_pRightPanel));
    AddPage(PAGE_CHECK_UPDATES, new CWindowHelpCheckUpdates(m_pRightPanel));
    auto* pSearchPage = new CWindowWiperEntries(m_appData, m_pRightPanel);
    AddPage(PAGE_DELETE_FILES, pSearchPage);
    SetProgressWindow(&pSearchPage->ProgressWindow());
}

void CMainWindow::AddPage(int nKey, CPage* pPage) {
    m_mapPages.insert(nKey, pPage);
}

void CMainWindow::CreateDivider() {
    m_pDivider = new CDivider(QRect(m_appData.m_nDividerPos, 0, 0, 0), this, ID_DIVIDER);
    m_pDivider->SetKind(CDivider::KIND_VERTICAL);
}

int CMainWindow::ShowPage(int nKey) {
    if (nKey == 0 || !ConfirmDiscardSettings()) {
        return 1;
    }
    if (CPage* pOld = m_mapPages.value(m_nCurrentPage)) {
        pOld->hide();
    }
    if (CPage* pNew = m_mapPages.value(nKey)) {
        pNew->show();
        pNew->update();
        m_nPageWidth = pNew->PreferredSize().width();
        m_nPageHeight = pNew->PreferredSize().height();
    }
    m_nCurrentPage = nKey;
    // A page that needs more room than the window has makes the window grow.
    ApplyMinimumSize();
    FitCurrentPage();
    SetDividerLimits();
    return 0;
}

bool CMainWindow::ConfirmDiscardSettings() {
    return m_pWindowSettings == nullptr || m_pWindowSettings->ConfirmDiscardSettings(this);
}

void CMainWindow::CheckToolbarButton(int nCommand) {
    m_pToolBar->CheckButton(nCommand);
}

void CMainWindow::OnCommand(int nCommand) {
    switch (nCommand) {
    case CMainToolBar::CMD_TOOLS:
    case CMainToolBar::CMD_HELP:
        if (ConfirmDiscardSettings()) {
            CheckToolbarButton(nCommand);
            m_pLeftPanel->ShowGroup(nCommand == CMainToolBar::CMD_TOOLS ? CWindowLeftPanel::GROUP_TOOLS
                                                                        : CWindowLeftPanel::GROUP_HELP);
        }
        break;
    case CMainToolBar::CMD_LOCK:
    case CTrayMenu::CMD_LOCK:
        Lock();
        break;
    case CMainToolBar::CMD_EXIT:
    case CTrayMenu::CMD_EXIT:
        RequestExit();
        break;
    case CTrayMenu::CMD_OPEN_MAIN_WINDOW:
        OpenMainWindow();
        break;
    case CTrayMenu::CMD_ABOUT:
        ShowHelpGroupPage(PAGE_ABOUT);
        break;
    case CTrayMenu::CMD_HELP:
        ShowHelpGroupPage(PAGE_HELP);
        break;
    case CTrayMenu::CMD_CHECK_UPDATES:
        ShowHelpGroupPage(PAGE_CHECK_UPDATES);
        break;
    case CTrayMenu::CMD_FIRST_PRODUCT:
        OpenProductPage(0);
        break;
    case CTrayMenu::CMD_SECOND_PRODUCT:
        OpenProductPage(1);
        break;
    default:
        break;
    }
}

bool CMainWindow::event(QEvent* pEvent) {
    switch (static_cast<int>(pEvent->type())) {
    case WM_SHOWPAGE:
        // An ignored request is a refused one.
        pEvent->setAccepted(ShowPage(static_cast<int>(static_cast<CWindowMessage*>(pEvent)->m_nWParam)) == 0);
        return true;
    case WM_DIVIDERMOVED:
        OnDividerMoved(static_cast<int>(static_cast<CWindowMessage*>(pEvent)->m_nLParam));
        return true;
    default:
        return QWidget::event(pEvent);
    }
}

void CMainWindow::OnDividerMoved(int nDelta) {
    QRect rectLeft = m_pLeftPanel->geometry();
    rectLeft.setRight(rectLeft.right() + nDelta);
    m_pLeftPanel->setGeometry(rectLeft);
    QRect rectRight = m_pRightPanel->geometry();
    rectRight.setLeft(rectRight.left() + nDelta);
    m_pRightPanel->setGeometry(rectRight);
    FitCurrentPage();
    ApplyMinimumSize();
}

void CMainWindow::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    LayOut();
}

// The size notice of the first show can come before the window counts as visible.
void CMainWindow::showEvent(QShowEvent* pEvent) {
    QWidget::showEvent(pEvent);
    LayOut();
}

void CMainWindow::LayOut() {
    if (m_pToolBar == nullptr || m_pDivider == nullptr || m_pLeftPanel == nullptr ||
        m_pRightPanel == nullptr || !isVisible() || isMinimized()) {
        return;
    }
    const int nWidth = width();
    m_pToolBar->setGeometry(0, 0, nWidth, m_pToolBar->sizeHint().height());
    const QRect rectBelow(0, m_pToolBar->height(), nWidth, std::max(height() - m_pToolBar->height(), 0));
    const int nDividerLeft = std::min(m_pDivider->x(), nWidth - DIVIDER_RIGHT_MARGIN);
    m_pLeftPanel->setGeometry(rectBelow.left(), rectBelow.top(), nDividerLeft - rectBelow.left(),
                              rectBelow.height());
    m_pDivider->setGeometry(nDividerLeft, rectBelow.top(), DIVIDER_WIDTH, rectBelow.height());
    m_pRightPanel->setGeometry(nDividerLeft + DIVIDER_WIDTH, rectBelow.top(),
                               nWidth - nDividerLeft - DIVIDER_WIDTH, rectBelow.height());
    FitCurrentPage();
    SetDividerLimits();
    ApplyMinimumSize();
}

void CMainWindow::FitCurrentPage() {
    if (CPage* pPage = m_mapPages.value(m_nCurrentPage)) {
        pPage->setGeometry(m_pRightPanel->rect());
    }
}

void CMainWindow::SetDividerLimits() {
    if (m_pDivider != nullptr) {
        m_pDivider->SetLimits(m_appData.m_nDividerPos,
                              std::max(width() - m_nPageWidth - DIVIDER_WIDTH, DIVIDER_LEAST_UPPER_LIMIT));
    }
}

void CMainWindow::ApplyMinimumSize() {
    const int nPanelWidth = m_pLeftPanel != nullptr ? m_pLeftPanel->width() + MINIMUM_WIDTH_SLACK : 0;
    const int nToolBarHeight = m_pToolBar != nullptr ? m_pToolBar->height() : 0;
    // A large font can ask for more than the screen has; the window, its frame included, must still fit on
    // it. The frame is known once the window has been shown.
    const QSize sizeScreen = screen()->availableGeometry().size() - (frameGeometry().size() - size());
    setMinimumSize(std::min(m_nPageWidth + nPanelWidth, sizeScreen.width()),
                   std::min(m_nPageHeight + nToolBarHeight, sizeScreen.height()));
}

void CMainWindow::closeEvent(QCloseEvent* pEvent) {
    if (ConfirmDiscardSettings()) {
        hide();
    }
    // The program goes on in the notification area; only ExitProgram ends it.
    pEvent->ignore();
}

void CMainWindow::ExitProgram() {
    // A second request while the first one asks would save and destroy twice.
    if (m_bExiting) {
        return;
    }
    m_bExiting = true;
    const bool bConfirmed =
        (m_appData.m_nActivity != CAppData::JOB_SEARCH ||
         ConfirmStopWorker(QStringLiteral("Files Searching"),
                           QStringLiteral(" Searching is in progress. Do you really want to exit?"))) &&
        (m_appData.m_nActivity != CAppData::JOB_DELETE ||
         ConfirmStopWorker(QStringLiteral("Deleting Files"),
                           QStringLiteral("Deleting Files. Do you really want to exit?")));
    if (!bConfirmed) {
        m_bExiting = false;
        return;
    }
    RemoveTrayIcon();
    StorePlacement();
    m_mapPages.clear();
    m_appData.SaveSettings();
    QThread::msleep(EXIT_DELAY_MS);
    deleteLater();
}

void CMainWindow::RequestExit() {
    ExitAfterDialogs(false);
}

void CMainWindow::EndSession() {
    ExitAfterDialogs(true);
}

void CMainWindow::ExitAfterDialogs(bool bSessionEnd) {
    m_bSessionEnding = m_bSessionEnding || bSessionEnd;
    m_bExitPending = true;
    // A dialog still open when the window goes would be destroyed under its own loop, and its caller would
    // return into a destroyed page.
    CModalRun::EndAll();
    ExitOnceUnwound();
}

void CMainWindow::ExitOnceUnwound() {
    if (!m_bExitPending || m_bExiting) {
        return;
    }
    // The top loop is level 1; any deeper loop belongs to a dialog whose caller has not returned yet.
    if (CModalRun::AnyOpen() || QThread::currentThread()->loopLevel() > 1) {
        QTimer::singleShot(UNWIND_POLL_MS, this, &CMainWindow::ExitOnceUnwound);
        return;
    }
    m_bExitPending = false;
    if (!m_bSessionEnding) {
        CModalRun::AllowAgain();
        if (!ConfirmDiscardSettings()) {
            return;
        }
    }
    ExitProgram();
}

bool CMainWindow::ConfirmStopWorker(const QString& strTitle, const QString& strQuestion) {
    bool bYes = true;
    if (!m_bSessionEnding) {
        SendToProgressWindow(WM_SUSPEND_WORKER);
        bYes = AskYesNo(this, strTitle, QString(), strQuestion, IDI_BOX_QUESTION);
        SendToProgressWindow(WM_RESUME_WORKER);
    }
    if (bYes) {
        SendToProgressWindow(WM_STOP_WORKER);
    }
    return bYes;
}

void CMainWindow::SendToProgressWindow(WindowMessage nMessage) {
    if (m_pProgressWindow != nullptr) {
        CWindowMessage message(nMessage);
        QCoreApplication::sendEvent(m_pProgressWindow, &message);
    }
}

void CMainWindow::StorePlacement() {
    const QRect rectNormal = normalGeometry();
    m_appData.m_nWindowLeft = rectNormal.left();
    m_appData.m_nWindowTop = rectNormal.top();
    m_appData.m_nWindowWidth = rectNormal.width();
    m_appData.m_nWindowHeight = rectNormal.height();
    m_appData.m_nShowState = isVisible() ? PlacementShowCommand(*this) : SW_HIDE;
    m_appData.m_nDividerPos = m_pDivider->x();
}

void CMainWindow::CreateTrayIcon() {
    m_pTrayMenu = new CTrayMenu(QString::fromUtf8(m_arrProducts[0].m_pszName),
                                QString::fromUtf8(m_arrProducts[1].m_pszName), this);
    connect(m_pTrayMenu, &CTrayMenu::CommandChosen, this, &CMainWindow::OnCommand);
    m_pTrayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(TRAY_ICON_BITMAP)), this);
    m_pTrayIcon->setObjectName(QString::number(ID_TRAY_ICON));
    m_pTrayIcon->setToolTip(QStringLiteral("%1 \n").arg(DisplayNameText()));
    connect(m_pTrayIcon, &QSystemTrayIcon::activated, this, &CMainWindow::OnTrayActivated);
    // Without a notification area the icon simply does not show; the program runs all the same.
    m_pTrayIcon->show();
}

void CMainWindow::RemoveTrayIcon() {
    // Later, not now: the menu may be the one whose command ends the program.
    if (m_pTrayMenu != nullptr) {
        m_pTrayMenu->hide();
        m_pTrayMenu->deleteLater();
        m_pTrayMenu = nullptr;
    }
    if (m_pTrayIcon != nullptr) {
        m_pTrayIcon->hide();
        m_pTrayIcon->deleteLater();
        m_pTrayIcon = nullptr;
    }
}

void CMainWindow::OnTrayActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    // Notification areas that speak the StatusNotifierItem protocol report a single click only.
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Trigger:
        OpenMainWindow();
        break;
    case QSystemTrayIcon::Context:
        if (m_pTrayMenu != nullptr) {
            m_pTrayMenu->ShowAt(QCursor::pos());
        }
        break;
    default:
        break;
    }
}

bool CMainWindow::IsLocked() const {
    return m_appData.m_bPasswordProtect != 0 && !isVisible();
}

void CMainWindow::OpenMainWindow() {
    const bool bProtected = m_appData.m_bPasswordProtect != 0;
    if (IsLocked()) {
        CCheckPassword prompt(m_appData);
        if (prompt.DoModal() != CCheckPassword::ID_OK) {
            m_appData.m_nShowState = SW_HIDE;
            return;
        }
        if (m_appData.m_nShowState == SW_HIDE) {
            m_appData.m_nShowState = SW_SHOWNORMAL;
        }
    }
    int nCommand = m_appData.m_nShowState == SW_HIDE ? SW_SHOWNORMAL : m_appData.m_nShowState;
    if ((isMinimized() || !isVisible()) && !bProtected) {
        nCommand = SW_SHOWNORMAL;
    } else if (MinimisesWindow(nCommand)) {
        // Opening the window never leaves it minimised, whatever state it started in.
        nCommand = SW_RESTORE;
    }
    ApplyShowCommand(*this, nCommand);
    raise();
    activateWindow();
}

void CMainWindow::Lock() {
    if (m_appData.m_bPasswordProtect == 0) {
        ShowMessageBox(
            this, DisplayNameText(), QString(),
            QStringLiteral("To lock the program, you need to turn on 'Protect with password' option!"),
            IDI_BOX_EXCLAMATION);
        return;
    }
    hide();
}

void CMainWindow::ShowHelpGroupPage(int nKey) {
    if (!ConfirmDiscardSettings()) {
        return;
    }
    OpenMainWindow();
    CheckToolbarButton(CMainToolBar::CMD_HELP);
    m_pLeftPanel->ShowGroup(CWindowLeftPanel::GROUP_HELP);
    m_pLeftPanel->SelectPage(nKey);
}

void CMainWindow::OpenProductPage(std::size_t nIndex) {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(m_arrProducts.at(nIndex).m_pszAddress)));
}
