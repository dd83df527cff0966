#include "CMainApp.h"

#include "BoxAnswerer.h"
#include "EnvironmentScope.h"
#include "PromptAnswerer.h"
#include "RunningCopy.h"
#include "TempTree.h"
#include "app/CAppData.h"
#include "platform/InstallerRecord.h"
#include "platform/InstanceLock.h"
#include "ui/shell/CMainWindow.h"
#include "ui/shell/ShowCommands.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char LOCK_NAME[] = "VeltrumSweepCascaderMutex";
constexpr char PASSWORD[] = "Secret";

class MainAppTest : public testing::Test {
protected:
    MainAppTest() {
        m_tree.AddFolder("records");
        m_tree.AddFolder("run");
        chmod(m_tree.Path("run").c_str(), S_IRWXU);
        m_tree.AddFolder("opt/vetusweep");
        char szCwd[4096];
        m_strFormerCwd = getcwd(szCwd, sizeof szCwd) != nullptr ? szCwd : "/";
    }

    ~MainAppTest() override { EXPECT_EQ(chdir(m_strFormerCwd.c_str()), 0); }

    void Install(const std::string& strLocation) {
        ASSERT_EQ(WriteInstallerRecord(VETUSWEEP_PRODUCT_CODE, {{"InstallLocation", strLocation}}), 0);
    }

    std::string InstallDir() const { return m_tree.Path("opt/vetusweep") + "/"; }
    std::string LockPath() const { return m_tree.Path("run") + "/" + LOCK_NAME; }

    static std::string CurrentDirectory() {
        char szCwd[4096];
        return getcwd(szCwd, sizeof szCwd) != nullptr ? szCwd : "";
    }

    void StoreSettings(int nShowState, bool bProtect) const {
        CAppData stored;
        stored.m_strInstallDir = InstallDir();
        stored.SetDefaultSettings();
        stored.m_nShowState = nShowState;
        stored.m_bPasswordProtect = bProtect ? 1 : 0;
        stored.SetPassword(PASSWORD);
        ASSERT_TRUE(stored.SaveSettings());
    }

    QString RecordFolder() const { return QString::fromStdString(m_tree.Path("records")); }
    QString RuntimeFolder() const { return QString::fromStdString(m_tree.Path("run")); }

    TempTree m_tree;
    EnvironmentScope m_records{"VETUSWEEP_INSTALLER_RECORDS", m_tree.Path("records")};
    EnvironmentScope m_runtime{"XDG_RUNTIME_DIR", m_tree.Path("run")};
    std::string m_strFormerCwd;
    CAppData m_appData;
};

TEST_F(MainAppTest, NotInstalledShowsOnlyTheMessageAndTakesNoLock) {
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Ok"));
    EXPECT_FALSE(CMainApp(m_appData).InitInstance());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_strTitle, "Error");
    EXPECT_EQ(answerer.Seen()[0].m_strText, "Vetusweep is not installed.");
    EXPECT_FALSE(std::filesystem::exists(LockPath()));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](const QWidget* pWindow) { return pWindow->isVisible(); }));
}

// Another copy holds the lock but has no window yet: start-up ends quietly, once it knows the folder.
TEST_F(MainAppTest, TakesTheInstallationFolderAsCurrentDirectoryWithATrailingSlash) {
    struct Case {
        std::string m_strLocation;
        std::string m_strInstallDir;
        std::string m_strCurrentDirectory;
    };
    const std::string strFolder = m_tree.Path("opt/vetusweep");
    const Case arrCases[] = {
        {strFolder, strFolder + "/", strFolder},
        {strFolder + "/", strFolder + "/", strFolder},
        {"", "/", m_strFormerCwd},
    };
    const InstanceLock otherCopy(LockPath());
    ASSERT_TRUE(otherCopy.IsHeld());
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.m_strLocation);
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
    QTimer::singleShot(0, [&bWindowSeen] {
        for (QWidget* pWindow : QApplication::topLevelWidgets()) {
            if (auto* pMain = qobject_cast<CMainWindow*>(pWindow); pMain != nullptr && pMain->isVisible()) {
                bWindowSeen = true;
                pMain->ExitProgram();
            }
        }
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(bWindowSeen);
    EXPECT_EQ(m_appData.m_strInstallDir, InstallDir());
    EXPECT_EQ(app.HelpFilePath(), QCoreApplication::applicationDirPath() + "/VSWP.chm");
    EXPECT_TRUE(std::filesystem::exists(InstallDir() + "settings.dat"));
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path("run/Vetusweep")));
}

TEST_F(MainAppTest, SecondStartBringsTheRunningWindowForward) {
    struct Case {
        const char* m_pszName;
        int m_nShowState;
        bool m_bProtect;
        PromptAnswer m_answer;
        bool m_bVisibleAfter;
    };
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
        RunningCopy running(RecordFolder(), RuntimeFolder());
        ASSERT_TRUE(running.Start());
        const std::optional<RunningWindowState> before = running.State();
        ASSERT_TRUE(before);
        EXPECT_EQ(before->m_bVisible, c.m_nShowState != SW_HIDE);
        EXPECT_EQ(before->m_bMinimized, c.m_nShowState == SW_SHOWMINIMIZED);

        CAppData secondAppData;
        PromptAnswerer prompts(PASSWORD, {c.m_answer});
        BoxAnswerer boxes;
        EXPECT_FALSE(CMainApp(secondAppData).InitInstance());
        EXPECT_EQ(prompts.m_nPrompts, c.m_answer == PromptAnswer::NONE ? 0 : 1);
        EXPECT_TRUE(QApplication::topLevelWidgets().empty() ||
                    std::none_of(QApplication::topLevelWidgets().begin(),
                                 QApplication::topLevelWidgets().end(),
                                 [](const QWidget* pWindow) { return pWindow->isVisible(); }));

        const std::optional<RunningWindowState> after = running.State();
        ASSERT_TRUE(after);
        EXPECT_TRUE(after->m_bExists);
        EXPECT_EQ(after->m_bVisible, c.m_bVisibleAfter);
        EXPECT_FALSE(after->m_bMinimized);
        EXPECT_EQ(running.Terminate(), 0);
    }
}

TEST_F(MainAppTest, SecondStartWithoutARunningWindowEndsQuietly) {
    Install(InstallDir());
    const InstanceLock otherCopy(LockPath());
    BoxAnswerer answerer;
    PromptAnswerer prompts(PASSWORD, {});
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
    EXPECT_FALSE(std::filesystem::exists(InstallDir() + "settings.dat"));
    EXPECT_EQ(running.Terminate(), 0);
    CAppData saved;
    saved.m_strInstallDir = InstallDir();
    ASSERT_TRUE(saved.LoadSettings());
    EXPECT_EQ(saved.m_nWindowLeft, 20);
    EXPECT_EQ(saved.m_nWindowTop, 20);
    EXPECT_EQ(saved.m_nWindowWidth, 650);
    EXPECT_EQ(saved.m_nWindowHeight, 450);
    EXPECT_EQ(saved.m_nShowState, SW_SHOWNORMAL);
    EXPECT_EQ(saved.m_nDividerPos, 140);
}

} // namespace
