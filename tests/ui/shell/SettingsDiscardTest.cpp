/*
 * Parameterized tests drive each command that can leave the settings page, hide the main window or
 * end the program, and check the question that stands in its way when a setting waits for Apply.
 * The fixture builds a CMainWindow over a CAppData whose install directory and config home both
 * lie in a temporary tree, then finds controls by their numeric object names. Each LeaveCase pairs
 * a user action with a check, run right after it, of whether the command went on. Start must run
 * before any helper, since every helper dereferences the window it creates, and a BoxAnswerer made
 * before the action records each box shown and clicks the answer queued for it.
 */
#include "BoxAnswerer.h"
#include "EnvironmentScope.h"
#include "TempTree.h"
#include "TrayUser.h"
#include "UserMouse.h"
#include "app/CAppData.h"
#include "ui/settings/CWindowSettings.h"
#include "ui/shell/CMainToolBar.h"
#include "ui/shell/CMainWindow.h"
#include "ui/shell/CTrayMenu.h"
#include "ui/shell/PageKeys.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The main window with unapplied settings, left by each command that leaves the settings page or hides or
// ends the program.
class SettingsDiscardTest : public testing::Test {
public:
    // The install directory is the temporary tree's root with a trailing separator, the same
    // directory Saved and SettingsFileExists look in.
    SettingsDiscardTest() { m_appData.m_strInstallDir = m_install.Root() + "/"; }
    // When an exit has already deleted the window, the QPointer is null and this delete does
    // nothing.
    ~SettingsDiscardTest() override { delete m_pWindow; }

    void Start() {
        // Start may run more than once, so any earlier window goes first.
        delete m_pWindow;
        // Each case starts from the default settings, with no settings.dat written yet.
        m_appData.SetDefaultSettings();
        m_pWindow = new CMainWindow(m_appData);
        // The tests treat 1 as a successful initialization.
        ASSERT_EQ(m_pWindow->InitializeMainWindow(), 1);
        // Mouse input is only delivered reliably once the window is mapped on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
    }

    // The pointer is dereferenced without a check, so the page must exist, which holds once Start
    // has run.
    CWindowSettings& Settings() const {
        return *m_pWindow->findChild<CWindowSettings*>(QStringLiteral("107"));
    }
    QCheckBox& StartCheck() const {
        return *Settings().findChild<QCheckBox*>(QString::number(CWindowSettings::ID_START_WITH_SESSION));
    }
    // The Apply button is enabled exactly while the page holds changes not yet applied, so its
    // state stands for pending changes.
    bool SettingsChanged() const {
        return Settings().findChild<QPushButton*>(QString::number(CWindowSettings::ID_APPLY))->isEnabled();
    }
    // A change on the settings page that waits for Apply.
    void ChangeASetting() const {
        // The click lands half the check box's height in from its left and top edges, on the box
        // itself; for a box 20 pixels tall, that is (10, 10).
        UserClickAt(StartCheck(), QPoint(StartCheck().height() / 2, StartCheck().height() / 2));
        ASSERT_TRUE(SettingsChanged());
    }

    QTreeWidget& Tree() const { return *m_pWindow->findChild<QTreeWidget*>(QStringLiteral("154")); }
    QString SelectedTreeText() const {
        const QList<QTreeWidgetItem*> arrSelected = Tree().selectedItems();
        // With no item or several items selected the result is empty, so a comparison with a page
        // name fails instead of picking one of them.
        return arrSelected.size() == 1 ? arrSelected.front()->text(0) : QString();
    }
    QToolButton& ToolButton(int nCommand) const {
        return *m_pWindow->findChild<QToolButton*>(QString::number(nCommand));
    }
    // The file is written only by a save, so its absence shows that nothing was stored.
    bool SettingsFileExists() const { return std::filesystem::exists(m_install.Path("settings.dat")); }
    // What settings.dat holds now.
    const CAppData& Saved() {
        // A separate CAppData reads the file, so loading never overwrites the live settings in
        // m_appData; each call reads the file again.
        m_saved.m_strInstallDir = m_appData.m_strInstallDir;
        EXPECT_TRUE(m_saved.LoadSettings());
        return m_saved;
    }

    TempTree m_install;
    EnvironmentScope m_configHome{"XDG_CONFIG_HOME", m_install.Path("config")};
    CAppData m_appData;
    CAppData m_saved;
    // The QPointer turns null when exiting deletes the window, which the Yes test checks before
    // touching the page.
    QPointer<CMainWindow> m_pWindow;
};

struct LeaveCase {
    const char* m_pszName;
    std::function<void(SettingsDiscardTest&)> m_fnLeave;
    // Whether the command went on; called right after m_fnLeave.
    std::function<bool(SettingsDiscardTest&)> m_fnWentOn;
};

// gtest prints a parameter through PrintTo, so failures show the case's name instead of its raw
// bytes.
void PrintTo(const LeaveCase& leaveCase, std::ostream* pOut) {
    *pOut << leaveCase.m_pszName;
}

class SettingsDiscardCases : public SettingsDiscardTest, public testing::WithParamInterface<LeaveCase> {
public:
    // The check runs on the fixture's current state, so it must come right after the action,
    // before anything else changes the window.
    bool CommandWentOn() { return GetParam().m_fnWentOn(*this); }
};

TEST_P(SettingsDiscardCases, WithoutChangesGoesOnWithoutAsking) {
    Start();
    BoxAnswerer answerer;
    GetParam().m_fnLeave(*this);
    EXPECT_TRUE(CommandWentOn());
    // With nothing pending, no box may appear at all.
    EXPECT_TRUE(answerer.Seen().empty());
}

TEST_P(SettingsDiscardCases, NoKeepsThePageAndItsChanges) {
    Start();
    // The check box starts cleared, so after this click it is checked and Apply is enabled.
    ChangeASetting();
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("No"));
    GetParam().m_fnLeave(*this);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const BoxAnswerer::SeenBox& seen = answerer.Seen()[0];
    EXPECT_EQ(seen.m_nTemplate, 101);
    EXPECT_EQ(seen.m_strTitle, "Warning");
    EXPECT_EQ(seen.m_strCaption, "");
    EXPECT_EQ(seen.m_strText, "You didn't apply any changes. Do you want to reset them?");
    EXPECT_EQ(seen.m_modality, Qt::WindowModal) << "the main window is the box's parent";
    // Stops here if the window is gone, since every check below dereferences it.
    ASSERT_FALSE(m_pWindow.isNull());
    EXPECT_FALSE(CommandWentOn());
    EXPECT_TRUE(m_pWindow->isVisible());
    EXPECT_EQ(m_pWindow->CurrentPage(), PAGE_SETTINGS);
    EXPECT_TRUE(Settings().isVisible());
    EXPECT_EQ(SelectedTreeText(), "Settings");
    EXPECT_TRUE(ToolButton(CMainToolBar::CMD_TOOLS).isChecked());
    EXPECT_TRUE(StartCheck().isChecked());
    EXPECT_TRUE(SettingsChanged());
    // The click alone never reaches m_appData; only Apply would store it.
    EXPECT_EQ(m_appData.m_bStartWithWindows, 0);
    EXPECT_FALSE(SettingsFileExists());
}

TEST_P(SettingsDiscardCases, YesResetsThePageAndGoesOn) {
    Start();
    ChangeASetting();
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Yes"));
    GetParam().m_fnLeave(*this);
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(CommandWentOn());
    EXPECT_EQ(m_appData.m_bStartWithWindows, 0);
    // In the exit cases the window may already be deleted, so the page is only checked while it
    // still exists.
    if (!m_pWindow.isNull()) {
        EXPECT_FALSE(StartCheck().isChecked());
        EXPECT_FALSE(SettingsChanged());
    }
    // Resetting never applied the checked option, so no autostart entry may appear under the
    // redirected config home.
    EXPECT_FALSE(std::filesystem::exists(m_install.Path("config/autostart/Vetusweep.desktop")));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SettingsDiscardCases,
    testing::Values(
        LeaveCase{"PageSwitch",
                  [](SettingsDiscardTest& t) {
                      QTreeWidget& tree = t.Tree();
                      // visualItemRect gives viewport coordinates, so the click goes to the
                      // viewport at the centre of the second top-level item.
                      UserClickAt(*tree.viewport(), tree.visualItemRect(tree.topLevelItem(1)).center());
                  },
                  [](SettingsDiscardTest& t) {
                      return t.m_pWindow->CurrentPage() == PAGE_DELETE_FILES &&
                             t.SelectedTreeText() == "Delete Files" && !t.Settings().isVisible();
                  }},
        LeaveCase{"HelpButton",
                  [](SettingsDiscardTest& t) { UserClick(t.ToolButton(CMainToolBar::CMD_HELP)); },
                  [](SettingsDiscardTest& t) {
                      return t.ToolButton(CMainToolBar::CMD_HELP).isChecked() &&
                             t.m_pWindow->CurrentPage() == PAGE_ABOUT;
                  }},
        LeaveCase{"CloseBox", [](SettingsDiscardTest& t) { t.m_pWindow->close(); },
                  [](SettingsDiscardTest& t) { return !t.m_pWindow->isVisible(); }},
        LeaveCase{"ExitButton",
                  [](SettingsDiscardTest& t) { UserClick(t.ToolButton(CMainToolBar::CMD_EXIT)); },
                  // Exit saves the preferences before the window goes: the stored ones, never the discarded.
                  [](SettingsDiscardTest& t) {
                      // Saved rereads the file, so this checks what exit actually stored.
                      return t.SettingsFileExists() && t.Saved().m_bStartWithWindows == 0;
                  }},
        LeaveCase{"TrayHelp",
                  [](SettingsDiscardTest& t) { ChooseTrayCommand(*t.m_pWindow, CTrayMenu::CMD_HELP); },
                  [](SettingsDiscardTest& t) {
                      return t.ToolButton(CMainToolBar::CMD_HELP).isChecked() &&
                             t.m_pWindow->CurrentPage() == PAGE_HELP;
                  }},
        LeaveCase{"TrayExit",
                  [](SettingsDiscardTest& t) { ChooseTrayCommand(*t.m_pWindow, CTrayMenu::CMD_EXIT); },
                  [](SettingsDiscardTest& t) { return t.SettingsFileExists(); }}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.m_pszName); });

} // namespace
