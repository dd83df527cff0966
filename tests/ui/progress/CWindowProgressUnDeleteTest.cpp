/*
 * Tests the progress window that runs a search or a deletion worker. It covers the window's
 * layout, its count lines, closing at the worker's end, the stop question and its answers, the
 * hold, stop and resume messages, destruction while the worker waits, trash moves and final
 * counts. RecordingPage stands in for the search page and counts what the window asks of it. The
 * fixture fills a temporary tree with 300 files as the only search location, and each test starts
 * a job through Open. Most tests then wait for the window to close itself after the worker ends.
 * BoxAnswerer answers message boxes in the order answers were queued.
 */
#include "ui/progress/CWindowProgressUnDelete.h"

#include "BoxAnswerer.h"
#include "EnvironmentScope.h"
#include "TempTree.h"
#include "UserMouse.h"
#include "app/CAppData.h"
#include "engine/CScanEntriesThread.h"
#include "engine/WorkerMessages.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/WindowMessages.h"
#include "ui/progress/IProgressPage.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// The search page's side as the progress window sees it, writing down what is done to it.
class RecordingPage final : public IProgressPage {
public:
    const SearchCriteria& Criteria() const override { return m_criteria; }
    std::int32_t MarkedRowCount() const override { return m_nMarked; }
    CDelEntriesThread::DeleteMode RemovalMode() const override { return m_nMode; }
    void DisableFind() override { ++m_nDisableFindCalls; }
    // Counts every refresh. When m_pAppData is set, it also records the table's length and the
    // requested job at that moment, so a test can see the state each refresh observed.
    void RefreshResults() override {
        ++m_nRefreshCalls;
        if (m_pAppData != nullptr) {
            m_arrRefreshes.push_back({m_pAppData->m_results.RowCount(), m_pAppData->m_nRequestedJob});
        }
    }

    SearchCriteria m_criteria;
    std::int32_t m_nMarked = 0;
    CDelEntriesThread::DeleteMode m_nMode = CDelEntriesThread::DELETE_FOR_GOOD;
    int m_nDisableFindCalls = 0;
    int m_nRefreshCalls = 0;
    // The table's length and the requested job at each refresh, when m_pAppData is set.
    const CAppData* m_pAppData = nullptr;
    std::vector<std::pair<std::int32_t, std::int32_t>> m_arrRefreshes;
};

class ProgressWindowTest : public testing::Test {
protected:
    // m_window is declared last, so it is built after the data, page and owner whose addresses it
    // takes, and destroyed before them. The files spread over five folders by i % 5, for example i
    // = 7 gives f2/7.tmp, which makes 60 files per folder.
    ProgressWindowTest() : m_window(&m_appData, &m_page, &m_owner) {
        for (int i = 0; i < FILE_COUNT; ++i) {
            m_tree.AddFile("f" + std::to_string(i % 5) + "/" + std::to_string(i) + ".tmp");
        }
        m_appData.m_arrLocations = {m_tree.Root()};
        m_owner.setGeometry(100, 100, 800, 600);
        m_owner.show();
    }

    void Start(CAppData::Job nJob) { m_window.Open(nJob); }

    // Handles events until the window has closed itself after its worker's end.
    bool WaitUntilClosed() {
        // Allows up to ten seconds for a full job.
        return QTest::qWaitFor([this] { return !m_window.isVisible(); }, 10000);
    }

    // The window's labels carry their control numbers as object names.
    QLabel* Line(int nId) { return m_window.findChild<QLabel*>(QString::number(nId)); }
    // Sends a custom event whose type is the message number; sendEvent handles it before
    // returning.
    void SendToWindow(int nMessage) {
        QEvent event(static_cast<QEvent::Type>(nMessage));
        QCoreApplication::sendEvent(&m_window, &event);
    }
    QPushButton* CancelButton() { return m_window.findChild<QPushButton*>(QStringLiteral("15")); }

    static constexpr int FILE_COUNT = 300;
    TempTree m_tree;
    CAppData m_appData;
    RecordingPage m_page;
    QWidget m_owner;
    CWindowProgressUnDelete m_window;
};

TEST_F(ProgressWindowTest, OpensAtItsOwnersCornerWithTheTemplatesControls) {
    Start(CAppData::JOB_SEARCH);

    // The size is 264 by 190 dialog units, and the position is the owner's top-left corner in
    // screen coordinates.
    EXPECT_EQ(m_window.size(), QSize(DialogUnitsToPixelsX(264), DialogUnitsToPixelsY(190)));
    EXPECT_EQ(m_window.pos(), m_owner.mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(CancelButton()->geometry(), DialogRect(79, 157, 104, 14));
    EXPECT_TRUE(CancelButton()->isEnabled());
    EXPECT_TRUE(m_window.findChild<QWidget*>(QStringLiteral("1198"))->isHidden());
    EXPECT_FALSE(m_window.findChild<QWidget*>(QStringLiteral("1198"))->isEnabled());
    EXPECT_TRUE(m_window.findChild<QWidget*>(QStringLiteral("1220"))->isHidden());
    for (const int nId : {1199, 1200}) {
        EXPECT_TRUE(Line(nId)->isHidden()) << nId;
    }
    // The worker waits for its start notice, which this thread has not handled: it has counted nothing.
    EXPECT_FALSE(Line(1202)->isHidden());
    EXPECT_FALSE(Line(1203)->isHidden());
    EXPECT_EQ(Line(1202)->text(), "Number of processed files:0");
    EXPECT_EQ(Line(1203)->text(), "Found 0 files");
    EXPECT_EQ(m_page.m_nDisableFindCalls, 1);
    EXPECT_EQ(m_appData.m_nActivity, CAppData::JOB_SEARCH);
    EXPECT_EQ(m_window.windowTitle(), "Chronowisp") << "the command that opens it sets its own caption";
    // Waiting for the close lets the worker end before the fixture is torn down.
    ASSERT_TRUE(WaitUntilClosed());
}

TEST_F(ProgressWindowTest, ASearchRunsToItsEndAndTheWindowClosesByItself) {
    Start(CAppData::JOB_SEARCH);

    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(m_appData.m_results.RowCount(), FILE_COUNT);
    // One refresh at the end of the search, with the activity and requested job both reset to
    // none.
    EXPECT_EQ(m_page.m_nRefreshCalls, 1);
    EXPECT_EQ(m_appData.m_nActivity, CAppData::JOB_NONE);
    EXPECT_EQ(m_appData.m_nRequestedJob, CAppData::JOB_NONE);
    EXPECT_FALSE(Line(1201)->isHidden()) << "the status line shows from the worker's start";
    EXPECT_EQ(Line(1201)->text(), "");
}

// m_nRows is the table's length after the job: 300 when the answer is No and the search runs on, 0
// when Yes stops it at once.
struct CancelCase {
    // How the user asks to stop: the Cancel button, Esc or the close box.
    std::function<void(CWindowProgressUnDelete&)> m_ask;
    const char* m_pszAnswer;
    int m_nRows;
};

class ProgressWindowCancel : public ProgressWindowTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(ProgressWindowCancel, AsksWithTheWorkerHeldAndOnlyYesStopsIt) {
    BoxAnswerer answerer;
    // The answer is queued before the job starts, so the box is answered as soon as it shows.
    answerer.Queue(BoxAnswerer::Click(QString::fromLatin1(GetParam().m_pszAnswer)));
    Start(CAppData::JOB_SEARCH);

    // The worker waits for its start notice, which only this thread can handle: it has examined
    // nothing yet when the question comes.
    GetParam().m_ask(m_window);

    ASSERT_TRUE(answerer.WaitForAnswers(1));
    ASSERT_TRUE(WaitUntilClosed());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_strTitle, "Warning");
    EXPECT_EQ(answerer.Seen()[0].m_strText, "Do you want to stop searching?");
    EXPECT_EQ(answerer.Seen()[0].m_nTemplate, 101);
    EXPECT_EQ(m_appData.m_results.RowCount(), GetParam().m_nRows);
    // Either answer leads to exactly one refresh of the page.
    EXPECT_EQ(m_page.m_nRefreshCalls, 1);
}

void ClickCancel(CWindowProgressUnDelete& window) {
    UserClick(*window.findChild<QPushButton*>(QStringLiteral("15")));
}
void PressEscape(CWindowProgressUnDelete& window) {
    QTest::keyClick(&window, Qt::Key_Escape);
}
void CloseWindow(CWindowProgressUnDelete& window) {
    // close() sends a close event, which the window turns into the same stop question.
    window.close();
}

// Each way of asking is paired with both answers, six cases in all.
INSTANTIATE_TEST_SUITE_P(
    Ways, ProgressWindowCancel,
    testing::Values(CancelCase{ClickCancel, "No", 300}, CancelCase{ClickCancel, "Yes", 0},
                    CancelCase{PressEscape, "No", 300}, CancelCase{PressEscape, "Yes", 0},
                    CancelCase{CloseWindow, "No", 300}, CancelCase{CloseWindow, "Yes", 0}));

TEST_F(ProgressWindowTest, TheExitPathHoldsStopsAndReleasesTheWorker) {
    Start(CAppData::JOB_SEARCH);
    // Held immediately, before the worker has handled its start notice.
    SendToWindow(WM_SUSPEND_WORKER);
    QTest::qWait(100);
    EXPECT_EQ(m_appData.m_results.RowCount(), 0) << "a held worker examines nothing";

    // Stop is requested while the worker is held, so on resume it ends without examining any file.
    SendToWindow(WM_STOP_WORKER);
    SendToWindow(WM_RESUME_WORKER);

    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(m_appData.m_results.RowCount(), 0);
}

TEST_F(ProgressWindowTest, GoingWhileTheWorkerWaitsForTheUserInterfaceEndsTheWorker) {
    // A location that is gone makes the worker ask, and the end of its walk makes it refresh the page:
    // both wait for this thread, which serves them no more once the window goes.
    m_appData.m_arrLocations.push_back(m_tree.Path("gone"));
    auto pWindow = std::make_unique<CWindowProgressUnDelete>(&m_appData, &m_page, &m_owner);
    pWindow->Open(CAppData::JOB_SEARCH);
    // Events are not handled meanwhile, so the worker soon waits for its question to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Destroys the window while the worker waits on this thread. The test checks that no refresh
    // reaches the page, that the activity returns to none, and that the reset returns at all.
    pWindow.reset();
    EXPECT_EQ(m_page.m_nRefreshCalls, 0);
    EXPECT_EQ(m_appData.m_nActivity, CAppData::JOB_NONE);
}

TEST_F(ProgressWindowTest, CountLinesFollowTheRunningWorker) {
    Start(CAppData::JOB_SEARCH);
    SendToWindow(WM_SUSPEND_WORKER);
    // A progress notice while the worker is held still shows the zero counts.
    SendToWindow(WM_WORKER_PROGRESS);
    EXPECT_EQ(Line(1202)->text(), "Number of processed files:0");
    EXPECT_EQ(Line(1203)->text(), "Found 0 files");
    EXPECT_FALSE(Line(1202)->isHidden());
    SendToWindow(WM_RESUME_WORKER);
    ASSERT_TRUE(WaitUntilClosed());
    // Every found row is marked, and the page reports the same count, before the deletion starts.
    m_appData.m_results.SetAllMarks(1);
    m_page.m_nMarked = m_appData.m_results.RowCount();

    Start(CAppData::JOB_DELETE);
    SendToWindow(WM_SUSPEND_WORKER);
    // The held worker has posted its first notice before the first row.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Line(1202)->isHidden(); }, 5000));
    // The deletion's first line shows the marked total, here 300, before any file goes.
    EXPECT_EQ(Line(1202)->text(), QStringLiteral("Total number of files:%1").arg(FILE_COUNT));
    EXPECT_EQ(Line(1203)->text(), "Number of deleted files: 0");
    SendToWindow(WM_RESUME_WORKER);
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(m_appData.m_results.RowCount(), 0);
}

// With rows 0 and 2 marked out of 300, both refreshes see 298 rows. The first comes while
// JOB_DELETE is still requested and the second after the job is reset to none.
TEST_F(ProgressWindowTest, TheShrunkTableIsShownInTheStepThatShrinksIt) {
    Start(CAppData::JOB_SEARCH);
    ASSERT_TRUE(WaitUntilClosed());
    const std::int32_t nFound = m_appData.m_results.RowCount();
    ASSERT_EQ(nFound, FILE_COUNT);
    m_appData.m_results.SetAllMarks(0);
    m_appData.m_results.SetMark(0, 1);
    m_appData.m_results.SetMark(2, 1);
    m_page.m_nMarked = 2;
    m_page.m_pAppData = &m_appData;
    Start(CAppData::JOB_DELETE);
    ASSERT_TRUE(WaitUntilClosed());
    // Once while the job is still on, with the rows already gone; then once it is over.
    const std::vector<std::pair<std::int32_t, std::int32_t>> arrExpected = {
        {nFound - 2, CAppData::JOB_DELETE}, {nFound - 2, CAppData::JOB_NONE}};
    EXPECT_EQ(m_page.m_arrRefreshes, arrExpected);
}

TEST_F(ProgressWindowTest, ADeletionAndATrashMoveAskTheirOwnQuestions) {
    const std::pair<CDelEntriesThread::DeleteMode, const char*> arrCases[] = {
        {CDelEntriesThread::DELETE_FOR_GOOD, "Do you want to terminate deleting?"},
        {CDelEntriesThread::MOVE_TO_TRASH, "Do you want to stop moving files to the trash?"}};
    // A single row named x in the tree's root folder, enough for the deletion to have work before
    // it is stopped.
    m_appData.m_results.AppendRow("x", "", "", m_tree.Root() + "/", 0, {});
    // The mark and the marked count are set again on each pass before the job starts.
    for (const auto& [nMode, pszQuestion] : arrCases) {
        m_appData.m_results.SetMark(0, 1);
        m_page.m_nMarked = 1;
        m_page.m_nMode = nMode;
        BoxAnswerer answerer;
        answerer.Queue(BoxAnswerer::Click(QStringLiteral("Yes")));

        Start(CAppData::JOB_DELETE);
        ClickCancel(m_window);

        ASSERT_TRUE(answerer.WaitForAnswers(1));
        EXPECT_EQ(answerer.Seen()[0].m_strText, pszQuestion);
        ASSERT_TRUE(WaitUntilClosed());
        EXPECT_EQ(m_appData.m_results.RowCount(), 1) << "stopped before the first row";
    }
}

TEST_F(ProgressWindowTest, ATrashMoveCountsTheFilesMovedToTheTrash) {
    // The home trash, on the files' own file system.
    const EnvironmentScope dataHome("XDG_DATA_HOME", m_tree.Path("data"));
    Start(CAppData::JOB_SEARCH);
    ASSERT_TRUE(WaitUntilClosed());
    m_appData.m_results.SetAllMarks(1);
    m_page.m_nMarked = m_appData.m_results.RowCount();
    m_page.m_nMode = CDelEntriesThread::MOVE_TO_TRASH;

    Start(CAppData::JOB_DELETE);
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(Line(1203)->text(), QStringLiteral("Number of files moved to the trash: %1").arg(FILE_COUNT));
    EXPECT_EQ(m_appData.m_results.RowCount(), 0);
    // The first and last file, 0.tmp and 299.tmp, show both the moved file and its trash info.
    EXPECT_TRUE(std::filesystem::exists(m_tree.Path("data/Trash/files/0.tmp")));
    EXPECT_TRUE(std::filesystem::exists(m_tree.Path("data/Trash/info/299.tmp.trashinfo")));
}

TEST_F(ProgressWindowTest, AJobStartedWithinTheCloseDelayKeepsItsWindowUntilItsOwnEnd) {
    Start(CAppData::JOB_SEARCH);
    // The worker's last act is the refresh that enables Find again: the user presses it at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_page.m_nRefreshCalls == 1; }, 10000));
    ASSERT_TRUE(m_window.isVisible());
    Start(CAppData::JOB_SEARCH);
    // Holding the second job keeps it running past the first job's close delay.
    SendToWindow(WM_SUSPEND_WORKER);

    // Well past the first job's close delay.
    QTest::qWait(600);
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(m_appData.m_nActivity, CAppData::JOB_SEARCH);

    SendToWindow(WM_RESUME_WORKER);
    ASSERT_TRUE(WaitUntilClosed());
    // One refresh per job: the second job closes the window only at its own end.
    EXPECT_EQ(m_page.m_nRefreshCalls, 2);
}

// How a job ends, and the counts the window shows from then until it closes.
struct FinalCountsCase {
    const char* m_pszName;
    CAppData::Job m_nJob;
    // Files added to the fixture's 300 before the job.
    int m_nExtraFiles;
    // Whether the user stops the job, held before its first file, with Cancel and Yes.
    bool m_bStopAtOnce;
    const char* m_pszFirstLine;
    const char* m_pszSecondLine;
};

class ProgressWindowFinalCounts : public ProgressWindowTest,
                                  public testing::WithParamInterface<FinalCountsCase> {};

TEST_P(ProgressWindowFinalCounts, ShowTheWorkersLastCountsUntilTheWindowCloses) {
    const FinalCountsCase& c = GetParam();
    for (int i = 0; i < c.m_nExtraFiles; ++i) {
        m_tree.AddFile("more/" + std::to_string(i));
    }
    BoxAnswerer answerer;
    // A deletion needs rows, so a search first fills and marks them.
    if (c.m_nJob == CAppData::JOB_DELETE) {
        Start(CAppData::JOB_SEARCH);
        ASSERT_TRUE(WaitUntilClosed());
        m_appData.m_results.SetAllMarks(1);
        m_page.m_nMarked = m_appData.m_results.RowCount();
    }
    // Extra files push the search past its result limit, which shows a box answered with Ok. It is
    // queued before Yes because answers are used in order.
    if (c.m_nExtraFiles > 0) {
        answerer.Queue(BoxAnswerer::Click(QStringLiteral("Ok")));
    }
    if (c.m_bStopAtOnce) {
        answerer.Queue(BoxAnswerer::Click(QStringLiteral("Yes")));
    }
    Start(c.m_nJob);
    if (c.m_bStopAtOnce) {
        ClickCancel(m_window);
    }

    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(Line(1202)->text(), QString::fromLatin1(c.m_pszFirstLine));
    EXPECT_EQ(Line(1203)->text(), QString::fromLatin1(c.m_pszSecondLine));
    EXPECT_FALSE(Line(1202)->isHidden());
    EXPECT_FALSE(Line(1203)->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ProgressWindowFinalCounts,
    testing::Values(FinalCountsCase{"SearchToItsEnd", CAppData::JOB_SEARCH, 0, false,
                                    "Number of processed files:300", "Found 300 files"},
                    FinalCountsCase{"SearchStopped", CAppData::JOB_SEARCH, 0, true,
                                    "Number of processed files:0", "Found 0 files"},
                    FinalCountsCase{"SearchPastTheLimit", CAppData::JOB_SEARCH,
                                    CScanEntriesThread::RESULT_LIMIT - 299, false,
                                    "Number of processed files:100001", "Found 100001 files"},
                    FinalCountsCase{"DeletionToItsEnd", CAppData::JOB_DELETE, 0, false,
                                    "Total number of files:300", "Number of deleted files: 300"},
                    FinalCountsCase{"DeletionStopped", CAppData::JOB_DELETE, 0, true,
                                    "Total number of files:300", "Number of deleted files: 0"}),
    [](const testing::TestParamInfo<FinalCountsCase>& info) { return std::string(info.param.m_pszName); });

TEST_F(ProgressWindowTest, AProgressNoticeAfterTheWorkerWentIdleChangesNothing) {
    // No job has been started, so the notice finds the window idle.
    SendToWindow(WM_WORKER_PROGRESS);
    EXPECT_TRUE(Line(1202)->isHidden());
    // The labels keep their initial texts and stay hidden.
    EXPECT_EQ(Line(1202)->text(), "2");
    EXPECT_EQ(Line(1203)->text(), "3");
}

} // namespace
