/*
 * Tests the main window's notification-area icon and its menu: showing the window by a click, a
 * double click or a menu entry under each stored show state and password setting, locking, the
 * page commands, the product links and exit. Start first saves a settings.dat through a separate
 * CAppData, then builds the window over m_appData in the same install directory, and the tests
 * read the outcome of each request back from m_appData.m_nShowState. Input goes through the
 * TrayUser helpers, PromptAnswerer answers password prompts from its list and counts them, and
 * BoxAnswerer answers message boxes. The QPointer m_pWindow turns null when an exit deletes the
 * window, which the exit tests wait for.
 */
#include "BoxAnswerer.h"
#include "PromptAnswerer.h"
#include "TempTree.h"
#include "TrayUser.h"
#include "UserMouse.h"
#include "app/CAppData.h"
#include "ui/common/CModalRun.h"
#include "ui/shell/CMainToolBar.h"
#include "ui/shell/CMainWindow.h"
#include "ui/shell/CTrayMenu.h"
#include "ui/shell/PageKeys.h"
#include "ui/shell/ProductEntries.h"
#include "ui/shell/ShowCommands.h"

#include <QDesktopServices>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// This one value is both stored by Start and given to each PromptAnswerer, so a RIGHT_PASSWORD
// answer matches the stored password.
constexpr char PASSWORD[] = "Secret";

// Receives the web pages the program opens, in place of the browser.
class UrlRecorder final : public QObject {
    Q_OBJECT

public:
    // URLs in the order they were opened.
    QList<QUrl> m_arrUrls;

public slots:
    void Open(const QUrl& url) { m_arrUrls << url; }
};

class TrayCommandsTest : public testing::Test {
protected:
    TrayCommandsTest() { m_appData.m_strInstallDir = m_install.Root() + "/"; }
    // After an exit has deleted the window the QPointer is null and this delete does nothing.
    ~TrayCommandsTest() override { delete m_pWindow; }

    // Starts the program as a former run with this show state and protection left it.
    void Start(int nShowState, bool bProtect) {
        // Each loop iteration in the tests below calls Start again, so the previous window is
        // discarded first.
        delete m_pWindow;
        CAppData stored;
        stored.m_strInstallDir = m_appData.m_strInstallDir;
        stored.SetDefaultSettings();
        stored.m_nShowState = nShowState;
        stored.m_bPasswordProtect = bProtect ? 1 : 0;
        // The password is stored even when protection is off, so switching protection is the only
        // difference between cases.
        stored.SetPassword(PASSWORD);
        ASSERT_TRUE(stored.SaveSettings());
        m_pWindow = new CMainWindow(m_appData);
        ASSERT_EQ(m_pWindow->InitializeMainWindow(), 1);
        // A stored hidden state or protection can leave the window unshown, and waiting for a
        // hidden window to be exposed would fail, so the wait only happens when it is visible.
        if (m_pWindow->isVisible()) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
        }
    }

    QToolButton& ToolButton(int nCommand) const {
        return *m_pWindow->findChild<QToolButton*>(QString::number(nCommand));
    }
    QTreeWidget& Tree() const { return *m_pWindow->findChild<QTreeWidget*>(QStringLiteral("154")); }
    QString SelectedTreeText() const {
        const QList<QTreeWidgetItem*> arrSelected = Tree().selectedItems();
        return arrSelected.size() == 1 ? arrSelected.front()->text(0) : QString();
    }
    QSystemTrayIcon* TrayIcon() const {
        // Returns null when no icon carries that name, which the tests check before using it.
        return m_pWindow->findChild<QSystemTrayIcon*>(QString::number(CMainWindow::ID_TRAY_ICON));
    }

    TempTree m_install;
    CAppData m_appData;
    QPointer<CMainWindow> m_pWindow;
};

TEST_F(TrayCommandsTest, TheIconShowsItsPictureAndTip) {
    Start(SW_SHOWNORMAL, false);
    ASSERT_NE(TrayIcon(), nullptr);
    EXPECT_TRUE(TrayIcon()->isVisible());
    EXPECT_EQ(TrayIcon()->toolTip(), "Vetusweep \n");
    // The icon is rendered at 16 by 16 and compared pixel for pixel with the resource picture;
    // both sides are converted to ARGB32 so that a difference in storage format alone cannot fail
    // the check.
    const QImage image = TrayIcon()->icon().pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/icons/68.png")).convertToFormat(QImage::Format_ARGB32));
}

// What the window is before the user asks for it, and how the user asks.
enum class Before { AS_STARTED, HIDDEN, MINIMISED, SHOWN_NORMALLY };
enum class Opening { DOUBLE_CLICK, SINGLE_CLICK, MENU };

// m_nStoredState and m_bProtect go to Start, m_arrAnswers lists the prompt answers in order and
// its length is the exact number of prompts expected, and the last three fields are the expected
// visibility, maximized state and recorded show state afterwards.
struct OpenCase {
    const char* m_pszName;
    int m_nStoredState;
    bool m_bProtect;
    Before m_before;
    Opening m_opening;
    std::vector<PromptAnswer> m_arrAnswers;
    bool m_bVisible;
    bool m_bMaximized;
    int m_nShowStateAfter;
};

// Prints only the case name in failure messages.
void PrintTo(const OpenCase& openCase, std::ostream* pOut) {
    *pOut << openCase.m_pszName;
}

class OpenMainWindowCases : public TrayCommandsTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenMainWindowCases, ShowsTheWindowAsTheStateAndThePasswordSay) {
    const OpenCase& c = GetParam();
    Start(c.m_nStoredState, c.m_bProtect);
    // at() throws for a Before value without an entry, so every enumerator needs one here.
    const std::map<Before, std::function<void()>> mapBefore = {
        {Before::AS_STARTED, [] {}},
        {Before::HIDDEN, [this] { m_pWindow->hide(); }},
        {Before::MINIMISED, [this] { m_pWindow->showMinimized(); }},
        {Before::SHOWN_NORMALLY, [this] { m_pWindow->showNormal(); }},
    };
    mapBefore.at(c.m_before)();
    // Created after the Before step, so only prompts raised by the opening request are counted.
    PromptAnswerer prompts(PASSWORD, c.m_arrAnswers);
    BoxAnswerer boxes;
    // Each wrong answer brings one notice to acknowledge; for the answers {WRONG, RIGHT}, nWrong
    // is 1, so one Ok is queued and two prompts are expected.
    const auto nWrong =
        std::count(c.m_arrAnswers.begin(), c.m_arrAnswers.end(), PromptAnswer::WRONG_PASSWORD);
    for (int i = 0; i < nWrong; ++i) {
        boxes.Queue(BoxAnswerer::Click("Ok"));
    }
    // A double click and a single click reach the window as the DoubleClick and Trigger
    // activations of the icon; MENU picks the menu's open entry.
    switch (c.m_opening) {
    case Opening::DOUBLE_CLICK:
        DoubleClickTrayIcon(*m_pWindow);
        break;
    case Opening::SINGLE_CLICK:
        ClickTrayIcon(*m_pWindow);
        break;
    case Opening::MENU:
        ChooseTrayCommand(*m_pWindow, CTrayMenu::CMD_OPEN_MAIN_WINDOW);
        break;
    }
    EXPECT_EQ(prompts.m_nPrompts, static_cast<int>(c.m_arrAnswers.size()));
    ASSERT_EQ(boxes.Seen().size(), static_cast<std::size_t>(nWrong));
    for (const BoxAnswerer::SeenBox& seen : boxes.Seen()) {
        EXPECT_EQ(seen.m_strText, "Wrong password.");
    }
    EXPECT_EQ(m_pWindow->isVisible(), c.m_bVisible);
    // No way of opening may leave the window minimized, whatever state it had before.
    EXPECT_FALSE(m_pWindow->isMinimized());
    // A hidden window keeps whatever state it had; only a shown one is asked.
    if (c.m_bVisible) {
        EXPECT_EQ(m_pWindow->isMaximized(), c.m_bMaximized);
    }
    // For example, LockedCancelled starts from SW_SHOWMAXIMIZED and ends at SW_HIDE, while
    // HiddenAtStartShowsNormally shows the window yet keeps SW_HIDE.
    EXPECT_EQ(m_appData.m_nShowState, c.m_nShowStateAfter);
}

// Short aliases keep the columns of the case table narrow.
constexpr PromptAnswer RIGHT = PromptAnswer::RIGHT_PASSWORD;
constexpr PromptAnswer WRONG = PromptAnswer::WRONG_PASSWORD;
constexpr PromptAnswer CANCEL = PromptAnswer::CANCEL;
constexpr Opening CLICKS = Opening::DOUBLE_CLICK;
constexpr Opening CLICK = Opening::SINGLE_CLICK;
constexpr Opening MENU = Opening::MENU;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, OpenMainWindowCases, testing::Values(
    //       name                               stored state      protect  before                  opening  answers          visible max    state after
    OpenCase{"HiddenAtStartShowsNormally",      SW_HIDE,          false,   Before::AS_STARTED,     CLICKS,  {},              true,   false, SW_HIDE},
    OpenCase{"SingleClickShowsToo",             SW_HIDE,          false,   Before::AS_STARTED,     CLICK,   {},              true,   false, SW_HIDE},
    OpenCase{"MinimisedStartStateRestores",     SW_SHOWMINIMIZED, false,   Before::SHOWN_NORMALLY, CLICKS,  {},              true,   false, SW_SHOWMINIMIZED},
    OpenCase{"ProtectedMinimisedStartRestores", SW_SHOWMINIMIZED, true,    Before::AS_STARTED,     MENU,    {},              true,   false, SW_SHOWMINIMIZED},
    OpenCase{"HiddenMaximisedOneShowsNormally", SW_SHOWMAXIMIZED, false,   Before::HIDDEN,         MENU,    {},              true,   false, SW_SHOWMAXIMIZED},
    OpenCase{"VisibleMaximisedOneMaximises",    SW_SHOWMAXIMIZED, false,   Before::SHOWN_NORMALLY, CLICKS,  {},              true,   true,  SW_SHOWMAXIMIZED},
    OpenCase{"MinimisedRestores",               SW_SHOWNORMAL,    false,   Before::MINIMISED,      MENU,    {},              true,   false, SW_SHOWNORMAL},
    OpenCase{"LockedRightPassword",             SW_HIDE,          true,    Before::AS_STARTED,     CLICKS,  {RIGHT},         true,   false, SW_SHOWNORMAL},
    OpenCase{"LockedRightPasswordMaximises",    SW_SHOWMAXIMIZED, true,    Before::HIDDEN,         MENU,    {RIGHT},         true,   true,  SW_SHOWMAXIMIZED},
    OpenCase{"LockedWrongThenRightPassword",    SW_SHOWNORMAL,    true,    Before::HIDDEN,         CLICKS,  {WRONG, RIGHT},  true,   false, SW_SHOWNORMAL},
    OpenCase{"LockedCancelled",                 SW_SHOWMAXIMIZED, true,    Before::HIDDEN,         CLICKS,  {CANCEL},        false,  false, SW_HIDE},
    OpenCase{"LockedWrongThenCancelled",        SW_SHOWNORMAL,    true,    Before::HIDDEN,         MENU,    {WRONG, CANCEL}, false,  false, SW_HIDE},
    OpenCase{"ProtectedMinimisedAsksNothing",   SW_SHOWMAXIMIZED, true,    Before::MINIMISED,      MENU,    {},              true,   true,  SW_SHOWMAXIMIZED},
    OpenCase{"ProtectedVisibleAsksNothing",     SW_SHOWNORMAL,    true,    Before::AS_STARTED,     CLICKS,  {},              true,   false, SW_SHOWNORMAL}),
    [](const testing::TestParamInfo<OpenCase>& paramInfo) { return std::string(paramInfo.param.m_pszName); });
// clang-format on

TEST_F(TrayCommandsTest, AfterACancelTheRightPasswordShowsTheWindowNormally) {
    // The window is hidden by hand, so the first double click asks for the password.
    Start(SW_SHOWMAXIMIZED, true);
    m_pWindow->hide();
    PromptAnswerer prompts(PASSWORD, {PromptAnswer::CANCEL, PromptAnswer::RIGHT_PASSWORD});
    DoubleClickTrayIcon(*m_pWindow);
    // The cancel records the hidden state, replacing the maximized one stored at the start.
    EXPECT_EQ(m_appData.m_nShowState, SW_HIDE);
    DoubleClickTrayIcon(*m_pWindow);
    EXPECT_EQ(prompts.m_nPrompts, 2);
    EXPECT_TRUE(m_pWindow->isVisible());
    // Since the recorded state is now hidden, the right password shows the window normally, not
    // maximized.
    EXPECT_FALSE(m_pWindow->isMaximized());
    EXPECT_EQ(m_appData.m_nShowState, SW_SHOWNORMAL);
}

TEST_F(TrayCommandsTest, ADoubleClickWhilePromptingLeavesTheDecisionToThePromptOnScreen) {
    Start(SW_SHOWMAXIMIZED, true);
    m_pWindow->hide();
    PromptAnswerer prompts(PASSWORD, {PromptAnswer::WRONG_PASSWORD, PromptAnswer::RIGHT_PASSWORD});
    BoxAnswerer boxes;
    bool bHiddenMeanwhile = false;
    // While the first prompt waits behind its "Wrong password." notice, the user double-clicks again.
    boxes.Queue([&](QDialog& box) {
        DoubleClickTrayIcon(*m_pWindow);
        // The window must still be hidden at that moment: the second request may not show it past
        // the prompt that is open.
        bHiddenMeanwhile = !m_pWindow->isVisible();
        BoxAnswerer::Click("Ok")(box);
    });
    DoubleClickTrayIcon(*m_pWindow);
    EXPECT_TRUE(bHiddenMeanwhile);
    // One prompt answered wrongly, then one answered rightly.
    EXPECT_EQ(prompts.m_nPrompts, 2);
    EXPECT_EQ(boxes.Seen().size(), 1u);
    EXPECT_TRUE(m_pWindow->isVisible());
    // The second request counted as a cancel, which recorded the hidden state.
    EXPECT_FALSE(m_pWindow->isMaximized());
    EXPECT_EQ(m_appData.m_nShowState, SW_SHOWNORMAL);
}

// The toolbar's Lock and the menu's Lock/Unlock.
const std::pair<const char*, std::function<void(CMainWindow&)>> LOCK_COMMANDS[] = {
    {"toolbar",
     [](CMainWindow& window) {
         // The toolbar button is found by its command number as object name.
         UserClick(*window.findChild<QToolButton*>(QString::number(CMainToolBar::CMD_LOCK)));
     }},
    {"menu", [](CMainWindow& window) { ChooseTrayCommand(window, CTrayMenu::CMD_LOCK); }},
};

TEST_F(TrayCommandsTest, LockWithoutProtectionOnlySaysWhatItNeeds) {
    for (const auto& [pszName, fnLock] : LOCK_COMMANDS) {
        SCOPED_TRACE(pszName);
        // Each variant starts on a fresh window, so the second run sees nothing left by the first.
        Start(SW_SHOWNORMAL, false);
        // Lock without protection must neither hide nor move the window, so its geometry is
        // compared afterwards.
        const QRect rectBefore = m_pWindow->geometry();
        BoxAnswerer boxes;
        boxes.Queue(BoxAnswerer::Click("Ok"));
        fnLock(*m_pWindow);
        // Only the notice about the missing option may appear.
        ASSERT_EQ(boxes.Seen().size(), 1u);
        const BoxAnswerer::SeenBox& seen = boxes.Seen()[0];
        EXPECT_EQ(seen.m_nTemplate, 103);
        EXPECT_EQ(seen.m_strTitle, "Vetusweep");
        EXPECT_EQ(seen.m_strCaption, "");
        EXPECT_EQ(seen.m_strText, "To lock the program, you need to turn on 'Protect with password' option!");
        EXPECT_TRUE(seen.m_bHasIcon);
        EXPECT_TRUE(m_pWindow->isVisible());
        EXPECT_EQ(m_pWindow->geometry(), rectBefore);
        EXPECT_TRUE(TrayIcon()->isVisible());
    }
}

TEST_F(TrayCommandsTest, LockHidesTheWindowUntilThePasswordIsGiven) {
    for (const auto& [pszName, fnLock] : LOCK_COMMANDS) {
        SCOPED_TRACE(pszName);
        Start(SW_SHOWNORMAL, true);
        // Nothing is queued, so any box the lock raised would show up in Seen.
        BoxAnswerer boxes;
        fnLock(*m_pWindow);
        EXPECT_TRUE(boxes.Seen().empty());
        EXPECT_FALSE(m_pWindow->isVisible());
        ASSERT_FALSE(m_pWindow.isNull());
        // The icon stays, since it is the only way back to the hidden window.
        EXPECT_TRUE(TrayIcon()->isVisible());
        PromptAnswerer prompts(PASSWORD, {PromptAnswer::RIGHT_PASSWORD});
        // A single right password brings the window back.
        DoubleClickTrayIcon(*m_pWindow);
        EXPECT_EQ(prompts.m_nPrompts, 1);
        EXPECT_TRUE(m_pWindow->isVisible());
    }
}

// A tray command, the page key it should open and the text of that page's tree item.
struct PageCommand {
    int m_nCommand;
    int m_nKey;
    const char* m_pszTreeText;
};
const PageCommand PAGE_COMMANDS[] = {
    {CTrayMenu::CMD_ABOUT, PAGE_ABOUT, "About"},
    {CTrayMenu::CMD_HELP, PAGE_HELP, "Help"},
    {CTrayMenu::CMD_CHECK_UPDATES, PAGE_CHECK_UPDATES, "Check for updates"},
};

TEST_F(TrayCommandsTest, PageCommandsOpenTheWindowOnTheirPageInTheHelpGroup) {
    for (const PageCommand& page : PAGE_COMMANDS) {
        SCOPED_TRACE(page.m_pszTreeText);
        // Each command starts from a hidden, unprotected window, so it must show the window by
        // itself.
        Start(SW_HIDE, false);
        ChooseTrayCommand(*m_pWindow, page.m_nCommand);
        EXPECT_TRUE(m_pWindow->isVisible());
        EXPECT_EQ(m_pWindow->CurrentPage(), page.m_nKey);
        EXPECT_EQ(SelectedTreeText(), page.m_pszTreeText);
        EXPECT_TRUE(ToolButton(CMainToolBar::CMD_HELP).isChecked());
        // Each of these pages belongs to the help group, so the help toolbar button is checked and
        // tools is not.
        EXPECT_FALSE(ToolButton(CMainToolBar::CMD_TOOLS).isChecked());
    }
}

TEST_F(TrayCommandsTest, HelpWhileLockedAsksForThePasswordFirst) {
    for (const PromptAnswer answer : {PromptAnswer::RIGHT_PASSWORD, PromptAnswer::CANCEL}) {
        const bool bRight = answer == PromptAnswer::RIGHT_PASSWORD;
        SCOPED_TRACE(bRight ? "right password" : "cancelled");
        Start(SW_SHOWNORMAL, true);
        // Locks through the menu, which hides the window.
        ChooseTrayCommand(*m_pWindow, CTrayMenu::CMD_LOCK);
        ASSERT_FALSE(m_pWindow->isVisible());
        PromptAnswerer prompts(PASSWORD, {answer});
        ChooseTrayCommand(*m_pWindow, CTrayMenu::CMD_HELP);
        EXPECT_EQ(prompts.m_nPrompts, 1);
        EXPECT_EQ(m_pWindow->isVisible(), bRight);
        // Cancelled, the page still changes behind the hidden window.
        EXPECT_EQ(m_pWindow->CurrentPage(), PAGE_HELP);
        EXPECT_EQ(SelectedTreeText(), "Help");
        EXPECT_TRUE(ToolButton(CMainToolBar::CMD_HELP).isChecked());
        // Cancelling records the hidden state; the right password records a normal show state.
        EXPECT_EQ(m_appData.m_nShowState, bRight ? SW_SHOWNORMAL : SW_HIDE);
    }
}

TEST_F(TrayCommandsTest, ProductEntriesOpenTheirPagesInTheBrowser) {
    UrlRecorder browser;
    // Registered before the window starts, so any https link the window opens reaches the
    // recorder.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "Open");
    Start(SW_SHOWNORMAL, false);
    CTrayMenu& menu = OpenTrayMenu(*m_pWindow);
    // The texts at item positions 1 and 13 are taken as the names of the two product entries.
    const QString strFirst = menu.Items()[1].m_strText;
    const QString strSecond = menu.Items()[13].m_strText;
    // Closed so that each ChooseTrayCommand below opens the menu anew.
    menu.hide();
    EXPECT_NE(strFirst, strSecond);
    ChooseTrayCommand(*m_pWindow, CTrayMenu::CMD_FIRST_PRODUCT);
    ChooseTrayCommand(*m_pWindow, CTrayMenu::CMD_SECOND_PRODUCT);
    // Unset before the recorder leaves scope at the end of the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QStringList arrExpected;
    // Looks up the address of each chosen name in ProductEntries, keeping menu order; two names
    // yield two addresses.
    for (const QString& strName : {strFirst, strSecond}) {
        for (const ProductEntry& entry : ProductEntries()) {
            if (strName == entry.m_pszName) {
                arrExpected << entry.m_pszAddress;
            }
        }
    }
    ASSERT_EQ(arrExpected.size(), 2);
    ASSERT_EQ(browser.m_arrUrls.size(), 2);
    // The URLs arrive in the order the commands were chosen.
    EXPECT_EQ(browser.m_arrUrls[0].toString(), arrExpected[0]);
    EXPECT_EQ(browser.m_arrUrls[1].toString(), arrExpected[1]);
}

TEST_F(TrayCommandsTest, ExitFromTheMenuRemovesTheIconAndEnds) {
    Start(SW_SHOWNORMAL, false);
    // The icon may be deleted during exit, so it is held through a QPointer.
    const QPointer<QSystemTrayIcon> pIcon = TrayIcon();
    ChooseTrayCommand(*m_pWindow, CTrayMenu::CMD_EXIT);
    // Gone from the notification area before the window goes.
    EXPECT_TRUE(pIcon.isNull() || !pIcon->isVisible());
    // The window goes later, through the event loop, so this waits up to 3000 ms for the QPointer
    // to turn null.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_pWindow.isNull(); }, 3000));
    EXPECT_TRUE(std::filesystem::exists(m_install.Path("settings.dat")));
}

// Exit chosen while a box over the window waits: the box ends as Cancel and its caller returns before the
// window goes, which would otherwise take the box with it.
TEST_F(TrayCommandsTest, ExitWithABoxOpenEndsTheBoxBeforeTheWindow) {
    Start(SW_SHOWNORMAL, false);
    // Removing the file lets its return at the end prove that exit saved the settings.
    std::filesystem::remove(m_install.Path("settings.dat"));
    bool bExitChosen = false;
    QTimer user;
    // The timer fires inside the notice's event loop; on the first tick that sees a box open, it
    // stops and chooses exit from the menu.
    QObject::connect(&user, &QTimer::timeout, [this, &user, &bExitChosen] {
        if (CModalRun::AnyOpen()) {
            user.stop();
            ChooseTrayCommand(*m_pWindow, CTrayMenu::CMD_EXIT);
            bExitChosen = true;
        }
    });
    // Polls every 10 ms.
    user.start(10);
    // Lock with protection off: a notice over the window.
    ChooseTrayCommand(*m_pWindow, CTrayMenu::CMD_LOCK);
    // ChooseTrayCommand returns only after the notice has ended, so exit was chosen while the
    // notice was up.
    EXPECT_TRUE(bExitChosen);
    EXPECT_FALSE(CModalRun::AnyOpen());
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_pWindow.isNull(); }, 3000));
    EXPECT_TRUE(std::filesystem::exists(m_install.Path("settings.dat")));
}

TEST_F(TrayCommandsTest, AnExitDeclinedKeepsTheIcon) {
    Start(SW_SHOWNORMAL, false);
    // A running search makes exit ask for confirmation first.
    m_appData.m_nActivity = CAppData::JOB_SEARCH;
    BoxAnswerer boxes;
    boxes.Queue(BoxAnswerer::Click("No"));
    // Answered No, exit is declined and the program keeps running.
    m_pWindow->ExitProgram();
    // Set back so that nothing after the call sees a search in progress.
    m_appData.m_nActivity = CAppData::JOB_NONE;
    ASSERT_EQ(boxes.Seen().size(), 1u);
    ASSERT_NE(TrayIcon(), nullptr);
    EXPECT_TRUE(TrayIcon()->isVisible());
    // The menu still opens from the icon after the exit was declined.
    EXPECT_TRUE(OpenTrayMenu(*m_pWindow).isVisible());
}

} // namespace

#include "TrayCommandsTest.moc"
