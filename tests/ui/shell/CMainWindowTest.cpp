/*
 * Tests CMainWindow from start to exit: startup from a settings file or from the defaults, and the
 * layout of toolbar, left panel, divider and right panel. It also covers switching pages through
 * the tree, the toolbar and ShowPage, and growing the window for larger pages. Further tests check
 * the divider's limits, and an exit that saves the placement and first asks when a worker job
 * runs. The fixture points a CAppData at a temporary install tree, can write settings.dat
 * beforehand with StoreSettings and read it back with SavedSettings, and creates the window with
 * Start. Exit calls ExitProgram and waits until the window has deleted itself, which the QPointer
 * shows by going null. Widgets are found by object names that are numeric ids turned into strings.
 */
#include "ui/shell/CMainWindow.h"

#include "BoxAnswerer.h"
#include "TempTree.h"
#include "UserMouse.h"
#include "app/CAppData.h"
#include "engine/WorkerMessages.h"
#include "ui/common/CPage.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/WindowMessages.h"
#include "ui/shell/CDivider.h"
#include "ui/shell/CMainToolBar.h"
#include "ui/shell/CWindowLeftPanel.h"
#include "ui/shell/CWindowRightPanel.h"
#include "ui/shell/PageKeys.h"
#include "ui/shell/ShowCommands.h"

#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The defaults without a settings file, at the reference font; the window scales them to the font in use.
constexpr int DEFAULT_DIVIDER = 140;
// The tests compare against ScaledSize(DEFAULT_SIZE) and ScaledPixelsX(DEFAULT_DIVIDER), never
// against these raw values.
constexpr QSize DEFAULT_SIZE(650, 450);
// The preferred sizes of the settings and search pages at the reference font.
constexpr QSize SETTINGS_PAGE(480, 350);
constexpr QSize SEARCH_PAGE(530, 520);
// The page templates by key.
const std::map<int, QString> PAGE_TEMPLATES = {{PAGE_ABOUT, "130"},
                                               {PAGE_SETTINGS, "107"},
                                               {PAGE_HELP, "135"},
                                               {PAGE_CHECK_UPDATES, "131"},
                                               {PAGE_DELETE_FILES, "143"}};

// Records the worker messages that reach the progress window, and what had reached it whenever a box
// showed.
class ProgressWindowRecorder final : public QObject {
public:
    // Kept in order of arrival; the box callback copies it to see what had arrived before the
    // question.
    std::vector<int> m_arrMessages;

private:
    // The three worker message types are taken and recorded. Every other event goes on to
    // QObject::event.
    bool event(QEvent* pEvent) override {
        const int nType = static_cast<int>(pEvent->type());
        if (nType == WM_SUSPEND_WORKER || nType == WM_RESUME_WORKER || nType == WM_STOP_WORKER) {
            m_arrMessages.push_back(nType);
            return true;
        }
        return QObject::event(pEvent);
    }
};

class MainWindowTest : public testing::Test {
protected:
    // settings.dat is read and written in this directory, the temp tree's root with a trailing
    // slash, which is also where SettingsFileExists looks.
    MainWindowTest() { m_appData.m_strInstallDir = m_install.Root() + "/"; }

    // A null QPointer is passed when the window has already deleted itself, and deleting a null
    // pointer does nothing.
    ~MainWindowTest() override { delete m_pWindow; }

    // Stores preferences the way a former run left them.
    void StoreSettings(int nShowState, QRect rect = QRect(20, 20, 650, 450), int nDivider = DEFAULT_DIVIDER) {
        // A separate CAppData starts from the defaults, overrides only the placement, show state
        // and divider, and writes settings.dat before Start reads it.
        CAppData stored;
        stored.m_strInstallDir = m_appData.m_strInstallDir;
        stored.SetDefaultSettings();
        stored.m_nWindowLeft = rect.left();
        stored.m_nWindowTop = rect.top();
        stored.m_nWindowWidth = rect.width();
        stored.m_nWindowHeight = rect.height();
        stored.m_nShowState = nShowState;
        stored.m_nDividerPos = nDivider;
        // An ASSERT failure here only returns from this helper; the calling test goes on.
        ASSERT_TRUE(stored.SaveSettings());
    }

    // What settings.dat holds now.
    CAppData& SavedSettings() {
        // The install directory is set again before every load, because m_saved is reused across
        // calls.
        m_saved.m_strInstallDir = m_appData.m_strInstallDir;
        EXPECT_TRUE(m_saved.LoadSettings());
        return m_saved;
    }

    bool SettingsFileExists() const { return std::filesystem::exists(m_install.Path("settings.dat")); }

    void Start() {
        m_pWindow = new CMainWindow(m_appData);
        // InitializeMainWindow returns 1 on success.
        ASSERT_EQ(m_pWindow->InitializeMainWindow(), 1);
        // A window started with SW_HIDE is never exposed, so the wait is skipped.
        if (m_pWindow->isVisible()) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
        }
    }

    // Runs ExitProgram; true once the window is gone.
    bool Exit() {
        m_pWindow->ExitProgram();
        // Events are processed for up to 3000 ms. The result is false if the window is still alive
        // then, as when the exit question is answered No.
        return QTest::qWaitFor([this] { return m_pWindow.isNull(); }, 3000);
    }

    CPage* Page(int nKey) const { return m_pWindow->findChild<CPage*>(PAGE_TEMPLATES.at(nKey)); }

    // The keys of the pages on display.
    std::vector<int> VisiblePages() const {
        std::vector<int> arrKeys;
        for (const auto& [nKey, strTemplate] : PAGE_TEMPLATES) {
            // Page() is dereferenced without a check, so every key in PAGE_TEMPLATES needs its
            // page to exist.
            if (Page(nKey)->isVisible()) {
                arrKeys.push_back(nKey);
            }
        }
        return arrKeys;
    }

    QTreeWidget* Tree() const { return m_pWindow->findChild<QTreeWidget*>(QStringLiteral("154")); }

    QStringList TreeTexts() const {
        QStringList arrTexts;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
            arrTexts << Tree()->topLevelItem(i)->text(0);
        }
        return arrTexts;
    }

    QString SelectedTreeText() const {
        const QList<QTreeWidgetItem*> arrSelected = Tree()->selectedItems();
        // This returns an empty string unless exactly one item is selected.
        return arrSelected.size() == 1 ? arrSelected.front()->text(0) : QString();
    }

    QToolButton* Button(int nCommand) const {
        return m_pWindow->findChild<QToolButton*>(QString::number(nCommand));
    }

    std::vector<int> PressedButtons() const {
        std::vector<int> arrPressed;
        // The result follows the order of this list, not the toolbar's order.
        for (const int nCommand : {CMainToolBar::CMD_TOOLS, CMainToolBar::CMD_HELP, CMainToolBar::CMD_LOCK,
                                   CMainToolBar::CMD_EXIT}) {
            if (Button(nCommand)->isChecked()) {
                arrPressed.push_back(nCommand);
            }
        }
        return arrPressed;
    }

    static int DefaultDivider() { return ScaledPixelsX(DEFAULT_DIVIDER); }
    static QSize DefaultSize() { return ScaledSize(DEFAULT_SIZE); }

    // The least size that shows a page of sizeReference beside a left panel nPanelWidth wide, within the
    // screen.
    QSize MinimumSizeFor(QSize sizeReference, int nPanelWidth) const {
        // This is the largest client area: the available screen minus the frame's thickness.
        const QSize sizeScreen = m_pWindow->screen()->availableGeometry().size() -
                                 (m_pWindow->frameGeometry().size() - m_pWindow->size());
        const QSize sizePage = ScaledSize(sizeReference);
        // Each dimension is capped at the screen. At the reference font, the settings page beside
        // a 140-wide panel gives 480 + 140 + 4 = 624 by 350 plus the toolbar's height.
        return {std::min(sizePage.width() + nPanelWidth + 4, sizeScreen.width()),
                std::min(sizePage.height() + ToolBar()->height(), sizeScreen.height())};
    }

    CDivider* Divider() const { return m_pWindow->findChild<CDivider*>(QStringLiteral("153")); }
    CWindowLeftPanel* LeftPanel() const { return m_pWindow->findChild<CWindowLeftPanel*>(); }
    CWindowRightPanel* RightPanel() const { return m_pWindow->findChild<CWindowRightPanel*>(); }
    QWidget* ToolBar() const { return m_pWindow->findChild<QWidget*>(QStringLiteral("152")); }

    // Drags the divider from its middle to x of the main window and releases it there.
    void DragDividerTo(int nX) {
        CDivider& divider = *Divider();
        // Column 1 is the middle of the 3-pixel bar, so the tracker starts at the bar's centre.
        const QPoint ptStart(1, divider.height() / 2);
        UserPress(divider, ptStart);
        // The target is given in main-window coordinates, mapped into the divider's own, and kept
        // on the press row.
        UserMove(divider, divider.mapFrom(m_pWindow, QPoint(nX, divider.y() + ptStart.y())));
        UserRelease(divider, divider.mapFrom(m_pWindow, QPoint(nX, divider.y() + ptStart.y())));
    }

    TempTree m_install;
    CAppData m_appData;
    CAppData m_saved;
    // A QPointer is used so that the fixture sees when the window has deleted itself on exit.
    QPointer<CMainWindow> m_pWindow;
};

TEST_F(MainWindowTest, OpensWithTheDefaultsWithoutASettingsFile) {
    Start();
    EXPECT_EQ(m_pWindow->windowTitle(), "Vetusweep");
    // With no settings file the window opens at 20, 20 with the scaled default size, showing
    // normally.
    EXPECT_EQ(m_pWindow->geometry(), QRect(QPoint(20, 20), DefaultSize()));
    EXPECT_TRUE(m_pWindow->isVisible());
    EXPECT_FALSE(m_pWindow->isMinimized() || m_pWindow->isMaximized());
    // The divider starts at the scaled default x, just under the toolbar, and runs to the bottom.
    EXPECT_EQ(Divider()->geometry(),
              QRect(DefaultDivider(), ToolBar()->height(), 3, DefaultSize().height() - ToolBar()->height()));
    EXPECT_EQ(m_pWindow->CurrentPage(), PAGE_SETTINGS);
    EXPECT_EQ(VisiblePages(), std::vector<int>{PAGE_SETTINGS});
    EXPECT_EQ(SelectedTreeText(), "Settings");
    EXPECT_EQ(TreeTexts(), QStringList({"Settings", "Delete Files"}));
    EXPECT_EQ(PressedButtons(), std::vector<int>{CMainToolBar::CMD_TOOLS});
    // The Tools group is pressed and its tree has the focus, with Settings selected.
    EXPECT_TRUE(Tree()->hasFocus());
}

TEST_F(MainWindowTest, LaysOutToolbarPanelsDividerAndPage) {
    Start();
    const int nToolBarHeight = ToolBar()->height();
    EXPECT_GT(nToolBarHeight, 32);
    const int nWidth = DefaultSize().width();
    const int nDivider = DefaultDivider();
    EXPECT_EQ(ToolBar()->geometry(), QRect(0, 0, nWidth, nToolBarHeight));
    const int nBelow = DefaultSize().height() - nToolBarHeight;
    EXPECT_EQ(LeftPanel()->geometry(), QRect(0, nToolBarHeight, nDivider, nBelow));
    EXPECT_EQ(RightPanel()->geometry(), QRect(nDivider + 3, nToolBarHeight, nWidth - nDivider - 3, nBelow));
    // The page fills its right panel from the panel's origin.
    EXPECT_EQ(Page(PAGE_SETTINGS)->geometry(), QRect(0, 0, nWidth - nDivider - 3, nBelow));
    // The minimum size is what the settings page needs beside the panel.
    EXPECT_EQ(m_pWindow->minimumSize(), MinimumSizeFor(SETTINGS_PAGE, nDivider));
}

TEST_F(MainWindowTest, StartsAsTheStoredShowStateSays) {
    struct Case {
        int m_nShowState;
        bool m_bVisible;
        bool m_bMinimized;
        bool m_bMaximized;
    };
    for (const Case& c :
         {Case{SW_HIDE, false, false, false}, Case{SW_SHOWNORMAL, true, false, false},
          Case{SW_SHOWMINIMIZED, true, true, false}, Case{SW_SHOWMAXIMIZED, true, false, true}}) {
        // Each case writes its own settings and starts a new window, which is deleted at the end
        // so the next Start creates a fresh one.
        SCOPED_TRACE(c.m_nShowState);
        // Room enough for every page in the font in use.
        const QRect rectStored(QPoint(60, 70), ScaledSize(QSize(700, 560)));
        StoreSettings(c.m_nShowState, rectStored);
        Start();
        EXPECT_EQ(m_pWindow->isVisible(), c.m_bVisible);
        EXPECT_EQ(m_pWindow->isMinimized(), c.m_bMinimized);
        EXPECT_EQ(m_pWindow->isMaximized(), c.m_bMaximized);
        // normalGeometry keeps the stored rectangle whether the window is hidden, minimized or
        // maximized.
        EXPECT_EQ(m_pWindow->normalGeometry(), rectStored);
        delete m_pWindow;
    }
}

TEST_F(MainWindowTest, GrowsWhenTheSearchPageNeedsMoreRoom) {
    Start();
    const int nDivider = DefaultDivider();
    // ShowPage returns 0 on success. The search page's larger preferred size grows the window to
    // that page's minimum.
    ASSERT_EQ(m_pWindow->ShowPage(PAGE_DELETE_FILES), 0);
    const QSize sizeGrown = MinimumSizeFor(SEARCH_PAGE, nDivider);
    EXPECT_EQ(m_pWindow->width(), sizeGrown.width());
    EXPECT_EQ(m_pWindow->height(), sizeGrown.height());
    EXPECT_GE(RightPanel()->width(), ScaledPixelsX(SEARCH_PAGE.width()));
    EXPECT_EQ(Page(PAGE_DELETE_FILES)->size(), RightPanel()->size());
    // A smaller page leaves the grown window as it is.
    ASSERT_EQ(m_pWindow->ShowPage(PAGE_SETTINGS), 0);
    EXPECT_EQ(m_pWindow->width(), sizeGrown.width());
    // Going back to the smaller page keeps the grown width but lowers the minimum width.
    EXPECT_EQ(m_pWindow->minimumWidth(), MinimumSizeFor(SETTINGS_PAGE, nDivider).width());
}

TEST_F(MainWindowTest, RefusesKeyZeroAndShowsEveryPageAsked) {
    Start();
    // Key 0 is refused with 1, and the current page stays as it was.
    EXPECT_EQ(m_pWindow->ShowPage(0), 1);
    EXPECT_EQ(m_pWindow->CurrentPage(), PAGE_SETTINGS);
    EXPECT_EQ(VisiblePages(), std::vector<int>{PAGE_SETTINGS});
    for (const auto& [nKey, strTemplate] : PAGE_TEMPLATES) {
        SCOPED_TRACE(nKey);
        ASSERT_EQ(m_pWindow->ShowPage(nKey), 0);
        EXPECT_EQ(m_pWindow->CurrentPage(), nKey);
        EXPECT_EQ(VisiblePages(), std::vector<int>{nKey});
        // Each page shown fills the right panel, and it is the only page visible.
        EXPECT_EQ(Page(nKey)->geometry(), RightPanel()->rect());
    }
}

TEST_F(MainWindowTest, ClicksAndKeysInTheTreeSwitchPages) {
    Start();
    const QRect rectItem = Tree()->visualItemRect(Tree()->topLevelItem(1));
    // A click on the second item shows its page, and Key_Up moves the selection and the page back.
    UserClickAt(*Tree()->viewport(), rectItem.center());
    EXPECT_EQ(VisiblePages(), std::vector<int>{PAGE_DELETE_FILES});
    EXPECT_EQ(SelectedTreeText(), "Delete Files");
    QTest::keyClick(Tree(), Qt::Key_Up);
    EXPECT_EQ(VisiblePages(), std::vector<int>{PAGE_SETTINGS});
    EXPECT_EQ(SelectedTreeText(), "Settings");
}

TEST_F(MainWindowTest, ToolbarTabsSwitchTheGroupAndStayPressed) {
    Start();
    UserClick(*Button(CMainToolBar::CMD_HELP));
    EXPECT_EQ(TreeTexts(), QStringList({"About", "Help", "Check for updates"}));
    EXPECT_EQ(SelectedTreeText(), "About");
    EXPECT_EQ(VisiblePages(), std::vector<int>{PAGE_ABOUT});
    EXPECT_EQ(PressedButtons(), std::vector<int>{CMainToolBar::CMD_HELP});
    // Clicking the pressed tab keeps it pressed.
    UserClick(*Button(CMainToolBar::CMD_HELP));
    // Only one of the four buttons is ever pressed. Even CheckToolbarButton on Lock releases
    // Tools.
    EXPECT_EQ(PressedButtons(), std::vector<int>{CMainToolBar::CMD_HELP});
    UserClick(*Button(CMainToolBar::CMD_TOOLS));
    EXPECT_EQ(TreeTexts(), QStringList({"Settings", "Delete Files"}));
    EXPECT_EQ(VisiblePages(), std::vector<int>{PAGE_SETTINGS});
    EXPECT_EQ(PressedButtons(), std::vector<int>{CMainToolBar::CMD_TOOLS});
    m_pWindow->CheckToolbarButton(CMainToolBar::CMD_LOCK);
    EXPECT_EQ(PressedButtons(), std::vector<int>{CMainToolBar::CMD_LOCK});
}

TEST_F(MainWindowTest, ToolbarHoldsSixButtonsWithTheirPicturesAndLabels) {
    Start();
    const QList<QToolButton*> arrButtons = ToolBar()->findChildren<QToolButton*>();
    QStringList arrIds;
    QStringList arrLabels;
    for (const QToolButton* pButton : arrButtons) {
        if (pButton->isVisible()) {
            arrIds << pButton->objectName();
            arrLabels << pButton->text();
        }
    }
    // Buttons are listed in findChildren order, and hidden ones are skipped. Both 2002 entries
    // have empty labels.
    EXPECT_EQ(arrIds, QStringList({"2000", "2001", "2002", "2003", "2002", "2005"}));
    EXPECT_EQ(arrLabels, QStringList({"Tools", "Help", "", "Lock", "", "Exit"}));
    for (const QToolButton* pButton : arrButtons) {
        if (pButton->objectName() == "2002") {
            // Every 2002 entry is disabled and has no icon. Each other visible button has a 40 by
            // 32 picture whose top-left pixel is transparent.
            EXPECT_FALSE(pButton->isEnabled());
            EXPECT_TRUE(pButton->icon().isNull());
        } else if (pButton->isVisible()) {
            SCOPED_TRACE(pButton->objectName().toStdString());
            EXPECT_EQ(pButton->iconSize(), QSize(40, 32));
            // Pure blue is the transparent colour: the corners of every picture show through.
            const QImage image = pButton->icon().pixmap(QSize(40, 32)).toImage();
            EXPECT_EQ(image.size(), QSize(40, 32));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        }
    }
}

TEST_F(MainWindowTest, DrawsAnEtchedLineAlongTheToolbarBottom) {
    Start();
    const QImage image = ToolBar()->grab().toImage();
    const int nHeight = image.height();
    const QPalette palette = ToolBar()->palette();
    for (const int nX : {0, image.width() / 2, image.width() - 1}) {
        // The etched line is a Dark row four pixels from the bottom over a Light row, checked at
        // the left, middle and right.
        EXPECT_EQ(image.pixel(nX, nHeight - 4), palette.color(QPalette::Dark).rgb()) << nX;
        EXPECT_EQ(image.pixel(nX, nHeight - 3), palette.color(QPalette::Light).rgb()) << nX;
    }
}

TEST_F(MainWindowTest, DividerStaysBetweenTheStartPositionAndThePageWidth) {
    Start();
    const int nWidth = DefaultSize().width();
    // The upper limit leaves room for the settings page and the 3-pixel bar. At the reference font
    // that is 650 - 480 - 3 = 167, which makes the left panel 166 wide and puts the right panel at
    // 169 with width 481.
    const int nUpper = nWidth - ScaledPixelsX(SETTINGS_PAGE.width()) - 3;
    DragDividerTo(ScaledPixelsX(600));
    EXPECT_EQ(Divider()->x() + 1, nUpper);
    EXPECT_EQ(LeftPanel()->width(), nUpper - 1);
    EXPECT_EQ(RightPanel()->x(), nUpper + 2);
    EXPECT_GE(RightPanel()->width(), ScaledPixelsX(SETTINGS_PAGE.width()));
    EXPECT_EQ(Page(PAGE_SETTINGS)->size(), RightPanel()->size());
    // Dragged as far as it goes, the divider leaves the window as wide as it was.
    EXPECT_EQ(m_pWindow->width(), nWidth);
    // The lower limit is the start position. A drag far to the left puts the centre at
    // DefaultDivider, one left of where the bar started, so the left panel becomes DefaultDivider
    // - 1 wide.
    DragDividerTo(ScaledPixelsX(10));
    EXPECT_EQ(Divider()->x() + 1, DefaultDivider());
    EXPECT_EQ(LeftPanel()->width(), DefaultDivider() - 1);
    EXPECT_EQ(RightPanel()->x(), DefaultDivider() + 2);
}

TEST_F(MainWindowTest, PanelsMoveOnlyOnRelease) {
    Start();
    CDivider& divider = *Divider();
    const QRect rectLeft = LeftPanel()->geometry();
    UserPress(divider, QPoint(1, 100));
    // The drag runs from column 1 to column 20, a distance of 19 that is applied only at release.
    UserMove(divider, QPoint(20, 100));
    EXPECT_EQ(LeftPanel()->geometry(), rectLeft);
    UserRelease(divider, QPoint(20, 100));
    EXPECT_EQ(LeftPanel()->width(), rectLeft.width() + 19);
}

TEST_F(MainWindowTest, CloseHidesAndKeepsRunning) {
    Start();
    // close() returns false: the window only hides, stays alive after events run, and saves
    // nothing.
    EXPECT_FALSE(m_pWindow->close());
    EXPECT_FALSE(m_pWindow->isVisible());
    QTest::qWait(50);
    EXPECT_FALSE(m_pWindow.isNull());
    EXPECT_FALSE(SettingsFileExists());
}

TEST_F(MainWindowTest, ExitSavesThePlacementAndEnds) {
    struct Case {
        int m_nShowCommand;
        int m_nSavedState;
    };
    for (const Case& c : {Case{SW_SHOWNORMAL, SW_SHOWNORMAL}, Case{SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
                          Case{SW_SHOWMINIMIZED, SW_SHOWMINIMIZED}, Case{SW_HIDE, SW_HIDE}}) {
        SCOPED_TRACE(c.m_nShowCommand);
        // Room enough for every page in the font in use.
        const QRect rectStored(QPoint(40, 50), ScaledSize(QSize(660, 480)));
        // The stored divider is 150, and the drag then drops its centre at main-window x 160.
        StoreSettings(SW_SHOWNORMAL, rectStored, 150);
        Start();
        DragDividerTo(160);
        // The show command comes after the drag. The saved rectangle is still the normal geometry,
        // and the saved state follows the command.
        ApplyShowCommand(*m_pWindow, c.m_nShowCommand);
        ASSERT_TRUE(Exit());
        const CAppData& saved = SavedSettings();
        EXPECT_EQ(QRect(saved.m_nWindowLeft, saved.m_nWindowTop, saved.m_nWindowWidth, saved.m_nWindowHeight),
                  rectStored);
        EXPECT_EQ(saved.m_nShowState, c.m_nSavedState);
        // 159 is the left edge of the bar whose centre was dropped at 160.
        EXPECT_EQ(saved.m_nDividerPos, 159);
    }
}

TEST_F(MainWindowTest, ExitWhileAWorkerRunsAsksWithTheWorkerHeld) {
    struct Case {
        CAppData::Job m_job;
        const char* m_pszTitle;
        const char* m_pszText;
        bool m_bYes;
    };
    const Case arrCases[] = {
        {CAppData::JOB_SEARCH, "Files Searching", " Searching is in progress. Do you really want to exit?",
         false},
        {CAppData::JOB_SEARCH, "Files Searching", " Searching is in progress. Do you really want to exit?",
         true},
        {CAppData::JOB_DELETE, "Deleting Files", "Deleting Files. Do you really want to exit?", false},
        {CAppData::JOB_DELETE, "Deleting Files", "Deleting Files. Do you really want to exit?", true},
    };
    for (const Case& c : arrCases) {
        SCOPED_TRACE(std::string(c.m_pszTitle) + (c.m_bYes ? " yes" : " no"));
        // The file is removed before each case, so SettingsFileExists reports only what this
        // case's exit wrote.
        std::filesystem::remove(m_install.Path("settings.dat"));
        Start();
        ProgressWindowRecorder progress;
        m_pWindow->SetProgressWindow(&progress);
        // A running job is what makes ExitProgram ask before ending.
        m_appData.m_nActivity = c.m_job;
        BoxAnswerer answerer;
        std::vector<int> arrSeenDuringQuestion;
        answerer.Queue([&](QDialog& box) {
            // This records what had reached the progress window when the box appeared, which must
            // be only the suspend message.
            arrSeenDuringQuestion = progress.m_arrMessages;
            BoxAnswerer::Click(c.m_bYes ? "Yes" : "No")(box);
        });
        EXPECT_EQ(Exit(), c.m_bYes);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].m_strTitle, c.m_pszTitle);
        EXPECT_EQ(answerer.Seen()[0].m_strText, c.m_pszText);
        EXPECT_EQ(arrSeenDuringQuestion, std::vector<int>{WM_SUSPEND_WORKER});
        // The worker is resumed after either answer and stopped only after Yes. settings.dat is
        // written only when the exit goes ahead.
        std::vector<int> arrExpected{WM_SUSPEND_WORKER, WM_RESUME_WORKER};
        if (c.m_bYes) {
            arrExpected.push_back(WM_STOP_WORKER);
        }
        EXPECT_EQ(progress.m_arrMessages, arrExpected);
        EXPECT_EQ(SettingsFileExists(), c.m_bYes);
        // The job is cleared before the next case. Deleting the window is needed after No, and
        // after Yes the pointer is already null.
        m_appData.m_nActivity = CAppData::JOB_NONE;
        delete m_pWindow;
    }
}

TEST_F(MainWindowTest, ExitWhenIdleAsksNothing) {
    Start();
    BoxAnswerer answerer;
    ASSERT_TRUE(Exit());
    // With no job, no box appears, and the exit still writes settings.dat.
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_TRUE(SettingsFileExists());
}

} // namespace
