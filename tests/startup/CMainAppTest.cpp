/*
 * Drives CMainApp start-up end to end against a temporary tree holding the installer records, the
 * user run-time folder and the installation folder, all wired in through environment variables.
 * BoxAnswerer and PromptAnswerer answer message boxes and password prompts and record what was
 * shown. The tests cover a missing installation, the working directory taken from the record, a
 * first start that runs the main window, a second start that finds a running copy through the
 * instance lock and RunningCopy, and SIGTERM ending a copy with its settings saved.
 */
#include "CMainApp.h"

#include "BoxAnswerer.h"
#include "EnvironmentScope.h"
#include "LoopbackHttpServer.h"
#include "PromptAnswerer.h"
#include "RunProgram.h"
#include "RunningCopy.h"
#include "TempTree.h"
#include "app/BuildInfo.h"
#include "app/CAppData.h"
#include "platform/InstallerRecord.h"
#include "platform/InstanceLock.h"
#include "ui/common/CMessageBoxSink.h"
#include "ui/common/DialogUnits.h"
#include "ui/shell/CMainWindow.h"
#include "ui/shell/ShowCommands.h"

#include <QApplication>
#include <QTimer>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The instance lock file is created under this name in the run-time folder.
constexpr char LOCK_NAME[] = "VeltrumSweepCascaderMutex";
// The password stored in settings and typed by PromptAnswerer when it answers right.
constexpr char PASSWORD[] = "Secret";

class MainAppTest : public testing::Test {
protected:
    MainAppTest() {
        m_tree.AddFolder("records");
        m_tree.AddFolder("run");
        // The run-time folder must be private, or the program would fall back to its own folder
        // under /tmp.
        chmod(m_tree.Path("run").c_str(), S_IRWXU);
        m_tree.AddFolder("opt/vetusweep");
        char szCwd[4096];
        // Start-up changes the working directory, so the former one is kept for the destructor and
        // for the cases that compare against it.
        m_strFormerCwd = getcwd(szCwd, sizeof szCwd) != nullptr ? szCwd : "/";
    }

    ~MainAppTest() override { EXPECT_EQ(chdir(m_strFormerCwd.c_str()), 0); }

    void Install(const std::string& strLocation) {
        // Writes the installer record with only InstallLocation; the program reads the
        // installation folder from it.
        ASSERT_EQ(WriteInstallerRecord(PRODUCT_CODE, {{"InstallLocation", strLocation}}), 0);
    }

    std::string InstallDir() const { return m_tree.Path("opt/vetusweep") + "/"; }
    std::string LockPath() const { return m_tree.Path("run") + "/" + LOCK_NAME; }

    static std::string CurrentDirectory() {
        char szCwd[4096];
        // An empty string when the directory cannot be read.
        return getcwd(szCwd, sizeof szCwd) != nullptr ? szCwd : "";
    }

    // Saves settings into the installation folder, where a started copy reads them; the password
    // is always stored, and bProtect decides whether it is asked for.
    void StoreSettings(int nShowState, bool bProtect) const {
        CAppData stored;
        stored.m_strInstallDir = InstallDir();
        stored.SetDefaultSettings();
        stored.m_nShowState = nShowState;
        stored.m_bPasswordProtect = bProtect ? 1 : 0;
        stored.SetPassword(PASSWORD);
        ASSERT_TRUE(stored.SaveSettings());
    }

    std::string SettingsPath() const { return InstallDir() + "settings.dat"; }

    // The settings file's inode, 0 when there is none: a save writes a new file.
    ino_t SettingsFileNumber() const {
        struct stat status {};
        // Tests compare this number before and after a run to tell whether a new file was written.
        return stat(SettingsPath().c_str(), &status) == 0 ? status.st_ino : 0;
    }

    QString RecordFolder() const { return QString::fromStdString(m_tree.Path("records")); }
    QString RuntimeFolder() const { return QString::fromStdString(m_tree.Path("run")); }

    TempTree m_tree;
    EnvironmentScope m_records{"VETUSWEEP_INSTALLER_RECORDS", m_tree.Path("records")};
    // Both variables point into the tree, so every copy started during a test, this process
    // included, uses the tree's records and run-time folder.
    EnvironmentScope m_runtime{"XDG_RUNTIME_DIR", m_tree.Path("run")};
    std::string m_strFormerCwd;
    // The application data passed to CMainApp, kept by the fixture so tests can inspect it after
    // InitInstance.
    CAppData m_appData;
};

TEST_F(MainAppTest, NotInstalledShowsOnlyTheMessageAndTakesNoLock) {
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Ok"));
    EXPECT_FALSE(CMainApp(m_appData).InitInstance());
    // Exactly one box, the "Error" titled notice, answered with the queued "Ok".
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_strTitle, "Error");
    EXPECT_EQ(answerer.Seen()[0].m_strText, "Vetusweep is not installed.");
    // The missing installation is found before the instance lock file is made.
    EXPECT_FALSE(std::filesystem::exists(LockPath()));
    // Either no top-level widget exists, or none is visible.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](const QWidget* pWindow) { return pWindow->isVisible(); }));
}

// What main returns: scripts and launchers learn that the program did not run.
TEST_F(MainAppTest, NotInstalledEndsWithAFailureStatus) {
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Ok"));
    // RunProgram returns 1 when the program is not installed.
    EXPECT_EQ(RunProgram(), 1);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_strText, "Vetusweep is not installed.");
}

// Another copy holds the lock but has no window yet: start-up ends quietly, once it knows the folder.
TEST_F(MainAppTest, TakesTheInstallationFolderAsCurrentDirectoryWithATrailingSlash) {
    struct Case {
        std::string m_strLocation;
        std::string m_strInstallDir;
        std::string m_strCurrentDirectory;
    };
    const std::string strFolder = m_tree.Path("opt/vetusweep");
    // With or without a trailing slash the folder becomes the install dir with one slash and the
    // working directory. An empty location gives "/" but leaves the working directory unchanged.
    const Case arrCases[] = {
        {strFolder, strFolder + "/", strFolder},
        {strFolder + "/", strFolder + "/", strFolder},
        {"", "/", m_strFormerCwd},
    };
    // Holding the lock makes each start end after reading the record, before any window or box.
    const InstanceLock otherCopy(LockPath());
    ASSERT_TRUE(otherCopy.IsHeld());
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.m_strLocation);
        // The previous case changed the working directory, so each case starts from the former
        // one.
        ASSERT_EQ(chdir(m_strFormerCwd.c_str()), 0);
        Install(c.m_strLocation);
        BoxAnswerer answerer;
        CMainApp app(m_appData);
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.InstallDir(), c.m_strInstallDir);
        EXPECT_EQ(CurrentDirectory(), c.m_strCurrentDirectory);
        EXPECT_TRUE(answerer.Seen().empty());
    }
}

TEST_F(MainAppTest, FirstStartRunsTheMainWindowUntilExit) {
    Install(InstallDir());
    CMainApp app(m_appData);
    bool bWindowSeen = false;
    // A zero-delay timer fires only once InitInstance runs its event loop; it finds the visible
    // main window and ends the program through ExitProgram.
    QTimer::singleShot(0, [&bWindowSeen] {
        for (QWidget* pWindow : QApplication::topLevelWidgets()) {
            if (auto* pMain = qobject_cast<CMainWindow*>(pWindow); pMain != nullptr && pMain->isVisible()) {
                bWindowSeen = true;
                pMain->ExitProgram();
            }
        }
    });
    // InitInstance returns false even after a normal run to exit.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(bWindowSeen);
    EXPECT_EQ(m_appData.m_strInstallDir, InstallDir());
    // The help file is looked for next to the executable, not in the installation folder.
    EXPECT_EQ(app.HelpFilePath(), QCoreApplication::applicationDirPath() + "/VSWP.chm");
    // Settings are written to the installation folder on exit.
    EXPECT_TRUE(std::filesystem::exists(InstallDir() + "settings.dat"));
    // No entry named Vetusweep may be left in the run-time folder after exit.
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path("run/Vetusweep")));
}

TEST_F(MainAppTest, FirstStartGivesTheProgramAnIconWithDrawingsForDenseScreens) {
    Install(InstallDir());
    CMainApp app(m_appData);
    QTimer::singleShot(0, [] {
        for (QWidget* pWindow : QApplication::topLevelWidgets()) {
            if (auto* pMain = qobject_cast<CMainWindow*>(pWindow); pMain != nullptr && pMain->isVisible()) {
                pMain->ExitProgram();
            }
        }
    });
    EXPECT_FALSE(app.InitInstance());
    const QIcon icon = QApplication::windowIcon();
    for (const int nSize : {16, 32, 64}) {
        // Asking at a device pixel ratio of 2 must give a drawing with twice the pixels, for
        // example 64 by 64 for size 32.
        const QPixmap pixmap = icon.pixmap(QSize(nSize, nSize), 2.0);
        EXPECT_EQ(pixmap.devicePixelRatio(), 2.0) << nSize;
        EXPECT_EQ(pixmap.size(), QSize(2 * nSize, 2 * nSize)) << nSize;
    }
}

TEST_F(MainAppTest, SecondStartBringsTheRunningWindowForward) {
    struct Case {
        const char* m_pszName;
        int m_nShowState;
        bool m_bProtect;
        PromptAnswer m_answer;
        bool m_bVisibleAfter;
    };
    // Each case stores a show state and protection, starts a copy, then starts again. Only a copy
    // started hidden and protected asks for the password, and cancelling leaves it hidden.
    const Case arrCases[] = {
        {"visible", SW_SHOWNORMAL, false, PromptAnswer::NONE, true},
        {"minimised", SW_SHOWMINIMIZED, false, PromptAnswer::NONE, true},
        {"hidden", SW_HIDE, false, PromptAnswer::NONE, true},
        {"protected and visible", SW_SHOWNORMAL, true, PromptAnswer::NONE, true},
        {"locked, right password", SW_HIDE, true, PromptAnswer::RIGHT_PASSWORD, true},
        {"locked, cancelled", SW_HIDE, true, PromptAnswer::CANCEL, false},
    };
    Install(InstallDir());
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.m_pszName);
        StoreSettings(c.m_nShowState, c.m_bProtect);
        // RunningCopy starts the program as a separate process using the tree's record and
        // run-time folders.
        RunningCopy running(RecordFolder(), RuntimeFolder());
        ASSERT_TRUE(running.Start());
        const std::optional<RunningWindowState> before = running.State();
        ASSERT_TRUE(before);
        // The first copy comes up as the stored show state says.
        EXPECT_EQ(before->m_bVisible, c.m_nShowState != SW_HIDE);
        EXPECT_EQ(before->m_bMinimized, c.m_nShowState == SW_SHOWMINIMIZED);

        CAppData secondAppData;
        PromptAnswerer prompts(PASSWORD, {c.m_answer});
        BoxAnswerer boxes;
        EXPECT_FALSE(CMainApp(secondAppData).InitInstance());
        // NONE means no prompt is expected at all; any other answer means exactly one prompt.
        EXPECT_EQ(prompts.m_nPrompts, c.m_answer == PromptAnswer::NONE ? 0 : 1);
        // The second start shows no window of its own.
        EXPECT_TRUE(QApplication::topLevelWidgets().empty() ||
                    std::none_of(QApplication::topLevelWidgets().begin(),
                                 QApplication::topLevelWidgets().end(),
                                 [](const QWidget* pWindow) { return pWindow->isVisible(); }));

        const std::optional<RunningWindowState> after = running.State();
        ASSERT_TRUE(after);
        EXPECT_TRUE(after->m_bExists);
        EXPECT_EQ(after->m_bVisible, c.m_bVisibleAfter);
        // Whatever the state before, the window is never left minimised.
        EXPECT_FALSE(after->m_bMinimized);
        // Ends the copy; 0 means it exited normally.
        EXPECT_EQ(running.Terminate(), 0);
    }
}

// The running copy says it is locked; the second start cannot learn the digest from settings.dat, so no
// password opens the window.
TEST_F(MainAppTest, SecondStartKeepsALockedCopyLockedWhateverTheFileSays) {
    struct Case {
        const char* m_pszName;
        // Spoils settings.dat once the copy runs; returns what must stay alive while the second start runs.
        std::function<std::shared_ptr<void>()> m_fnSpoil;
        // The notice the second start shows about the file, if any.
        QString m_strNotice;
    };
    const Case arrCases[] = {
        {"held by another process",
         [this] {
             // The descriptor is wrapped in a shared_ptr whose deleter closes it, so the exclusive
             // flock lasts until the pointer is reset.
             auto pFd = std::shared_ptr<int>(new int(open(SettingsPath().c_str(), O_RDONLY | O_CLOEXEC)),
                                             [](const int* pFd) {
                                                 close(*pFd);
                                                 delete pFd;
                                             });
             EXPECT_EQ(flock(*pFd, LOCK_EX | LOCK_NB), 0);
             return pFd;
         },
         QString::fromStdString("Could not open file \"" + SettingsPath() + "\", open error 11")},
        {"damaged",
         [this] {
             // Replaces the file with text that cannot be read as settings.
             std::ofstream(SettingsPath(), std::ios::binary | std::ios::trunc) << "damaged";
             return nullptr;
         },
         QStringLiteral("Wrong settings.dat")},
        {"unprotected by hand",
         [this] {
             CAppData unprotected;
             unprotected.m_strInstallDir = InstallDir();
             unprotected.SetDefaultSettings();
             // Rewrites the file with default settings, which do not ask for a password, while the
             // running copy still says it is locked.
             EXPECT_TRUE(unprotected.SaveSettings());
             return nullptr;
         },
         QString()},
    };
    Install(InstallDir());
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.m_pszName);
        // Hidden and protected, so the copy starts locked.
        StoreSettings(SW_HIDE, true);
        RunningCopy running(RecordFolder(), RuntimeFolder());
        ASSERT_TRUE(running.Start());
        std::shared_ptr<void> pSpoiled = c.m_fnSpoil();

        CAppData secondAppData;
        CMessageBoxSink notices;
        secondAppData.m_pMessageSink = &notices;
        // The right password is tried first and fails; the second prompt is cancelled, so exactly
        // two prompts.
        PromptAnswerer prompts(PASSWORD, {PromptAnswer::RIGHT_PASSWORD, PromptAnswer::CANCEL});
        BoxAnswerer boxes;
        if (!c.m_strNotice.isEmpty()) {
            boxes.Queue(BoxAnswerer::Click("Ok"));
        }
        // One "Ok" for the notice about the file, when there is one, and one for "Wrong
        // password.".
        boxes.Queue(BoxAnswerer::Click("Ok"));
        EXPECT_FALSE(CMainApp(secondAppData).InitInstance());
        EXPECT_EQ(prompts.m_nPrompts, 2);
        std::vector<QString> arrTexts;
        for (const BoxAnswerer::SeenBox& box : boxes.Seen()) {
            arrTexts.push_back(box.m_strText);
        }
        std::vector<QString> arrExpected{QStringLiteral("Wrong password.")};
        if (!c.m_strNotice.isEmpty()) {
            arrExpected.insert(arrExpected.begin(), c.m_strNotice);
        }
        // The boxes must be exactly the notice, if any, then "Wrong password.".
        EXPECT_EQ(arrTexts, arrExpected);

        const std::optional<RunningWindowState> after = running.State();
        ASSERT_TRUE(after);
        EXPECT_TRUE(after->m_bLocked);
        EXPECT_FALSE(after->m_bVisible);
        // The file is released before termination so the copy's save on exit is not blocked.
        pSpoiled.reset();
        EXPECT_EQ(running.Terminate(), 0);
    }
}

TEST_F(MainAppTest, SecondStartWithoutARunningWindowEndsQuietly) {
    Install(InstallDir());
    const InstanceLock otherCopy(LockPath());
    BoxAnswerer answerer;
    PromptAnswerer prompts(PASSWORD, {});
    // The lock is held but no copy serves a socket, so start-up ends with no prompt and no box.
    EXPECT_FALSE(CMainApp(m_appData).InitInstance());
    EXPECT_EQ(prompts.m_nPrompts, 0);
    EXPECT_TRUE(answerer.Seen().empty());
    // The settings of the copy are not read when it has no window.
    EXPECT_TRUE(m_appData.m_strInstallDir.empty());
}

TEST_F(MainAppTest, TerminationSignalSavesTheSettingsAndEndsTheProgram) {
    Install(InstallDir());
    RunningCopy running(RecordFolder(), RuntimeFolder());
    ASSERT_TRUE(running.Start());
    // No settings exist before; the file appears only through the save on termination.
    EXPECT_FALSE(std::filesystem::exists(InstallDir() + "settings.dat"));
    EXPECT_EQ(running.Terminate(), 0);
    CAppData saved;
    saved.m_strInstallDir = InstallDir();
    ASSERT_TRUE(saved.LoadSettings());
    // The defaults, scaled to the font in use: the copy runs on this test's platform, with its font.
    EXPECT_EQ(saved.m_nWindowLeft, 20);
    EXPECT_EQ(saved.m_nWindowTop, 20);
    // The default size of 650 by 450 and the divider at 140 are scaled by ScaledPixelsX and
    // ScaledPixelsY, while the position of 20, 20 is not.
    EXPECT_EQ(saved.m_nWindowWidth, ScaledPixelsX(650));
    EXPECT_EQ(saved.m_nWindowHeight, ScaledPixelsY(450));
    EXPECT_EQ(saved.m_nShowState, SW_SHOWNORMAL);
    EXPECT_EQ(saved.m_nDividerPos, ScaledPixelsX(140));
}

// Nobody answers a box at the end of a session: a save that fails then is reported on standard error, and
// the program ends all the same.
TEST_F(MainAppTest, TerminationWithASaveThatFailsReportsItOnStandardErrorAndEnds) {
    Install(InstallDir());
    StoreSettings(SW_SHOWNORMAL, false);
    RunningCopy running(RecordFolder(), RuntimeFolder());
    ASSERT_TRUE(running.Start());
    // Another process holds the file, so the save cannot replace it.
    const int fd = open(SettingsPath().c_str(), O_RDONLY | O_CLOEXEC);
    // The exclusive flock is taken without waiting; it makes the copy's save fail.
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    // The copy still ends with status 0 despite the failed save.
    EXPECT_EQ(running.Terminate(), 0);
    close(fd);
    // The failure text on standard error starts with "Error: " and names the settings file.
    EXPECT_NE(running.ErrorOutput().indexOf("Error: Could not open file \"" + SettingsPath() +
                                            "\", open error 11\n"),
              -1);
}

// SIGTERM while a dialog waits for the user: the dialog ends as Cancel, whoever opened it returns, and the
// program ends in order, its settings saved.
TEST_F(MainAppTest, TerminationWithADialogOpenEndsTheDialogAndSavesTheSettings) {
    struct Case {
        const char* m_pszDialog;
        bool m_bLocked;
    };
    // Each name selects a dialog for the copy to open before the signal; the locked cases start
    // protected and hidden, so a password prompt is involved.
    const Case arrCases[] = {
        {"notice", false},
        {"page notice", false},
        {"question", false},
        {"empty list", false},
        {"unapplied changes", false},
        {"abort check", false},
        {"folder chooser", false},
        {"search prompt", false},
        {"password prompt", true},
        {"notice over the password prompt", true},
    };
    Install(InstallDir());
    // An update server that never answers keeps the check running.
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(""));
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.m_pszDialog);
        // Each case starts without settings; the locked cases then store protected ones.
        std::filesystem::remove(SettingsPath());
        if (c.m_bLocked) {
            StoreSettings(SW_HIDE, true);
        }
        // 0 when no file exists; a save writes a new file, so any save changes this number.
        const ino_t nFileBefore = SettingsFileNumber();
        RunningCopy running(RecordFolder(), RuntimeFolder(), QStringLiteral(VETUSWEEP_DIALOG_AT_EXIT),
                            {QString::fromLatin1(c.m_pszDialog)});
        running.SetEnvironment(QStringLiteral("VETUSWEEP_UPDATE_HOST"), QStringLiteral("127.0.0.1"));
        // Points the copy's update check at the local server, which never completes its reply.
        running.SetEnvironment(QStringLiteral("VETUSWEEP_UPDATE_PORT"), QString::number(server.Port()));
        ASSERT_TRUE(running.Start());
        // Waits until the copy prints "open", so the signal arrives while the dialog waits for the
        // user.
        ASSERT_TRUE(running.WaitForLine("open"));
        EXPECT_EQ(running.Terminate(), 0);
        // A new settings file proves the copy saved after its dialog was ended.
        EXPECT_NE(SettingsFileNumber(), nFileBefore);
        CAppData saved;
        saved.m_strInstallDir = InstallDir();
        EXPECT_TRUE(saved.LoadSettings());
        // The save keeps protection as stored: on for the locked cases, off for the others.
        EXPECT_EQ(saved.m_bPasswordProtect, c.m_bLocked ? 1 : 0);
    }
}

} // namespace
