#include "CMainApp.h"

#include "CInstanceClient.h"
#include "CInstanceServer.h"
#include "CSessionEndWatcher.h"
#include "app/BuildInfo.h"
#include "app/CAppData.h"
#include "app/PromptCodes.h"
#include "platform/InstallerRecord.h"
#include "platform/InstanceLock.h"
#include "platform/UserRuntimeFolder.h"
#include "ui/common/DisplayNameText.h"
#include "ui/common/MessageBoxes.h"
#include "ui/settings/CCheckPassword.h"
#include "ui/shell/CMainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <unistd.h>

namespace {

constexpr char INSTALL_LOCATION_PROPERTY[] = "InstallLocation";
constexpr char LOCK_NAME[] = "VeltrumSweepCascaderMutex";
constexpr char HELP_FILE_NAME[] = "VSWP.chm";
constexpr int APP_ICON_SIZES[] = {16, 32, 48, 64, 128};

constexpr int EXIT_NOT_INSTALLED = 1;

// The codes InitializeMainWindow may give.
constexpr int INIT_RUN = 1;
constexpr int INIT_QUIET_END = 2;

void ShowError(const QString& strText) {
    ShowMessageBox(nullptr, QStringLiteral("Error"), QString(), strText, IDI_BOX_EXCLAMATION);
}

QIcon AppIcon() {
    QIcon icon;
    for (const int nSize : APP_ICON_SIZES) {
        icon.addFile(QStringLiteral(":/icons/200-%1.png").arg(nSize), QSize(nSize, nSize));
    }
    return icon;
}

} // namespace

CMainApp::CMainApp(CAppData& appData) : m_appData(appData) {}

bool CMainApp::InitInstance() {
    if (!FindInstallDir()) {
        ShowError(QStringLiteral("%1 is not installed.").arg(DisplayNameText()));
        // Scripts and the desktop's launcher learn that the program did not run.
        m_nExitStatus = EXIT_NOT_INSTALLED;
        return false;
    }
    // Without a private folder there is no safe place for the lock and the socket: this copy then runs
    // on its own, as when the lock cannot be made.
    const std::string strRuntimeFolder = UserRuntimeFolder();
    const InstanceLock lock(strRuntimeFolder.empty() ? std::string() : strRuntimeFolder + LOCK_NAME);
    const QString strSocketPath =
        strRuntimeFolder.empty() ? QString() : QString::fromStdString(strRuntimeFolder) + DisplayNameText();
    if (lock.HeldElsewhere()) {
        BringRunningCopyForward(strSocketPath);
    } else {
        RunFirstCopy(strSocketPath);
    }
    return false;
}

bool CMainApp::FindInstallDir() {
    std::string strLocation;
    if (QueryProductProperty(PRODUCT_CODE, INSTALL_LOCATION_PROPERTY, strLocation) != 0) {
        return false;
    }
    // The help page opens its file by a name relative to the current directory.
    [[maybe_unused]] const int nChdir = chdir(strLocation.c_str());
    if (strLocation.empty() || strLocation.back() != '/') {
        strLocation += '/';
    }
    m_strInstallDir = strLocation;
    return true;
}

void CMainApp::BringRunningCopyForward(const QString& strSocketPath) {
    CInstanceClient client;
    if (!client.Connect(strSocketPath)) {
        return;
    }
    const std::optional<RunningWindowState> state = client.QueryState();
    // A copy without its window is starting up or ending: nothing to bring forward.
    if (!state || !state->m_bExists) {
        return;
    }
    // The digest to check the password against; a file that cannot be read leaves none, and then no
    // password opens a locked copy.
    m_appData.m_strInstallDir = m_strInstallDir;
    m_appData.LoadSettings();
    // Whether the copy is locked is its own word, not the file's: a file another process holds, or a
    // damaged one, must not open it.
    if (state->m_bLocked) {
        CCheckPassword prompt(m_appData);
        if (prompt.DoModal() == CCheckPassword::ID_OK) {
            client.ShowNormal();
        }
    } else if (state->m_bMinimized) {
        client.Restore();
    } else {
        client.ShowNormal();
    }
    client.BringToFront();
}

void CMainApp::RunFirstCopy(const QString& strSocketPath) {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(AppIcon());
    m_appData.m_strInstallDir = m_strInstallDir;
    m_strHelpFilePath = QCoreApplication::applicationDirPath() + '/' + QString::fromLatin1(HELP_FILE_NAME);
    QPointer<CMainWindow> pWindow = new CMainWindow(m_appData);
    const int nResult = pWindow->InitializeMainWindow();
    if (nResult == INIT_RUN) {
        CInstanceServer server(pWindow, [pWindow] { return pWindow != nullptr && pWindow->IsLocked(); });
        if (!strSocketPath.isEmpty()) {
            server.Listen(strSocketPath);
        }
        CSessionEndWatcher watcher;
        QObject::connect(&watcher, &CSessionEndWatcher::SessionEnding, pWindow, &CMainWindow::EndSession);
        QObject::connect(pWindow, &QObject::destroyed, qApp, &QCoreApplication::quit);
        QApplication::exec();
    } else if (nResult != INIT_QUIET_END) {
        ShowError(QStringLiteral("Initialization error."));
    }
    delete pWindow;
}
