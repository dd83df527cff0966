#include "engine/CDelEntriesThread.h"

#include "RecordingWorkerHost.h"
#include "TempTree.h"
#include "app/PromptCodes.h"
#include "engine/WorkerMessages.h"
#include "platform/StatxIdentity.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Event = RecordingWorkerHost::Event;

bool Exists(const std::string& strPath) {
    struct stat status {};
    return lstat(strPath.c_str(), &status) == 0;
}

class DeleteTest : public testing::Test {
protected:
    // Adds a result row for the file at strRelative as the search would record it; bMarked chooses it.
    void AddRow(const std::string& strRelative, bool bMarked) {
        const std::string strPath = m_tree.Path(strRelative);
        struct statx facts {};
        ASSERT_EQ(
            statx(AT_FDCWD, strPath.c_str(), AT_SYMLINK_NOFOLLOW, STATX_IDENTITY_MASK | STATX_SIZE, &facts),
            0);
        const std::size_t nSlash = strPath.rfind('/');
        m_appData.AppendResult(strPath.substr(nSlash + 1), "", "", strPath.substr(0, nSlash + 1),
                               facts.stx_size, StatxIdentity(facts));
        m_appData.m_arrMarks.back() = bMarked ? 1 : 0;
        m_nMarked += bMarked ? 1 : 0;
    }

    void Delete() {
        m_appData.m_nFoundCount = 77;
        m_appData.m_nRequestedJob = CAppData::JOB_DELETE;
        m_appData.m_nActivity = CAppData::JOB_DELETE;
        m_pWorker = std::make_unique<CDelEntriesThread>(&m_appData, m_nMarked);
        m_pWorker->Start(&m_host);
        m_pWorker->Join();
    }

    std::vector<std::string> Names() const { return m_appData.m_arrNames; }

    TempTree m_tree;
    CAppData m_appData;
    RecordingWorkerHost m_host;
    std::unique_ptr<CDelEntriesThread> m_pWorker;
    std::int32_t m_nMarked = 0;
};

TEST_F(DeleteTest, DeletesTheMarkedFilesAndRemovesTheirRowsOnly) {
    for (const char* pszName : {"a", "keep", "b", "c"}) {
        m_tree.AddFile(pszName);
        AddRow(pszName, std::string(pszName) != "keep");
    }
    std::int32_t nActivityAtRefresh = -1;
    m_host.m_onRefresh = [&] { nActivityAtRefresh = m_appData.m_nActivity + m_appData.m_nRequestedJob; };

    Delete();

    EXPECT_EQ(Names(), std::vector<std::string>{"keep"});
    EXPECT_EQ(m_appData.m_arrMarks, std::vector<std::int32_t>{0});
    EXPECT_FALSE(Exists(m_tree.Path("a")) || Exists(m_tree.Path("b")) || Exists(m_tree.Path("c")));
    EXPECT_TRUE(Exists(m_tree.Path("keep")));
    EXPECT_EQ(m_pWorker->DeletedCount(), 3);
    EXPECT_EQ(m_pWorker->TotalCount(), 3);
    EXPECT_EQ(m_appData.m_nFoundCount, 77) << "the found count stays what the search found";
    EXPECT_EQ(nActivityAtRefresh, 0);
    const std::vector<Event> arrEvents = m_host.Events();
    EXPECT_EQ(arrEvents.front().m_strKind + std::to_string(arrEvents.front().m_nMessage), "send10096");
    EXPECT_EQ(arrEvents[1].m_strKind + std::to_string(arrEvents[1].m_nMessage), "post10098");
    EXPECT_EQ(arrEvents[arrEvents.size() - 2].m_nMessage, WM_WORKER_DONE);
    EXPECT_EQ(arrEvents.back().m_strKind, "refresh");
    EXPECT_TRUE(m_host.EventsOf("choice").empty());
}

TEST_F(DeleteTest, AFailureAnsweredSkipKeepsItsMarkedRowAndGoesOn) {
    m_tree.AddFile("gone");
    m_tree.AddFile("fine");
    AddRow("gone", true);
    AddRow("fine", true);
    std::filesystem::remove(m_tree.Path("gone"));
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    EXPECT_EQ(Names(), std::vector<std::string>{"gone"});
    EXPECT_EQ(m_appData.m_arrMarks, std::vector<std::int32_t>{1});
    EXPECT_FALSE(Exists(m_tree.Path("fine")));
    const std::vector<Event> arrPrompts = m_host.EventsOf("choice");
    ASSERT_EQ(arrPrompts.size(), 1u);
    EXPECT_EQ(arrPrompts[0].m_strText, "File  \"" + m_tree.Path("gone") + "\" cannot be deleted.");
    EXPECT_EQ(arrPrompts[0].m_strTitle, "Warning");
    EXPECT_EQ(arrPrompts[0].m_nIcon, IDI_BOX_EXCLAMATION);
    EXPECT_EQ(arrPrompts[0].m_buttons.m_arrLabels,
              (std::array<std::string, 5>{" ", " ", "Cancel", "Skip", "Skip all"}));
    EXPECT_EQ(arrPrompts[0].m_buttons.m_arrEnabled, (std::array<bool, 5>{false, false, true, true, true}));
    EXPECT_EQ(m_pWorker->DeletedCount(), 1);
}

struct FailureCase {
    std::vector<int> m_arrAnswers;
    std::size_t m_nPrompts;
    // Rows left: the four failing ones, and how many of the two deletable files at the end survive.
    std::size_t m_nSurvivors;
};

class DeleteFailures : public DeleteTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DeleteFailures, FollowTheRememberedAnswer) {
    for (int i = 0; i < 4; ++i) {
        m_tree.AddFile("bad" + std::to_string(i));
        AddRow("bad" + std::to_string(i), true);
        std::filesystem::remove(m_tree.Path("bad" + std::to_string(i)));
    }
    m_tree.AddFile("ok1");
    m_tree.AddFile("ok2");
    AddRow("ok1", true);
    AddRow("ok2", true);
    m_host.m_arrAnswers = GetParam().m_arrAnswers;

    Delete();

    EXPECT_EQ(m_host.EventsOf("choice").size(), GetParam().m_nPrompts);
    EXPECT_EQ(m_appData.ResultCount(), static_cast<std::int32_t>(4 + GetParam().m_nSurvivors));
    EXPECT_EQ(Exists(m_tree.Path("ok1")), GetParam().m_nSurvivors > 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteFailures,
                         testing::Values(FailureCase{{ANSWER_NO, ANSWER_NO, ANSWER_NO, ANSWER_NO}, 4, 0},
                                         FailureCase{{ANSWER_NO_ALL}, 1, 0},
                                         FailureCase{{ANSWER_NO, ANSWER_NO_ALL}, 2, 0},
                                         FailureCase{{ANSWER_NO, ANSWER_CANCEL}, 2, 2},
                                         FailureCase{{ANSWER_CANCEL}, 1, 2}));

TEST_F(DeleteTest, NoMarkedRowChangesNothing) {
    m_tree.AddFile("x");
    AddRow("x", false);
    Delete();
    EXPECT_EQ(Names(), std::vector<std::string>{"x"});
    EXPECT_TRUE(Exists(m_tree.Path("x")));
    EXPECT_EQ(m_host.EventsOf("post").back().m_nMessage, WM_WORKER_DONE);
}

TEST_F(DeleteTest, AFileReplacedSinceTheSearchIsNotDeleted) {
    m_tree.AddFile("swapped", 1);
    AddRow("swapped", true);
    std::filesystem::remove(m_tree.Path("swapped"));
    m_tree.AddFile("keep-inode-busy");
    m_tree.AddFile("swapped", 2);
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    EXPECT_TRUE(Exists(m_tree.Path("swapped")));
    EXPECT_EQ(m_host.EventsOf("choice").size(), 1u);
    EXPECT_EQ(m_appData.ResultCount(), 1);
}

TEST_F(DeleteTest, AFolderSwappedForALinkElsewhereLeavesTheOutsideFileAlone) {
    m_tree.AddFile("data/report.txt");
    m_tree.AddFile("outside/report.txt");
    AddRow("data/report.txt", true);
    std::filesystem::remove_all(m_tree.Path("data"));
    m_tree.AddLink("data", m_tree.Path("outside"));
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    EXPECT_TRUE(Exists(m_tree.Path("outside/report.txt")));
    EXPECT_EQ(m_host.EventsOf("choice").size(), 1u);
}

TEST_F(DeleteTest, AFileSwappedForALinkDeletesNeitherTheLinkNorItsTarget) {
    m_tree.AddFile("victim");
    m_tree.AddFile("outside/precious");
    AddRow("victim", true);
    std::filesystem::remove(m_tree.Path("victim"));
    m_tree.AddLink("victim", m_tree.Path("outside/precious"));
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    EXPECT_TRUE(Exists(m_tree.Path("outside/precious")));
    EXPECT_TRUE(Exists(m_tree.Path("victim")));
}

TEST_F(DeleteTest, AStopKeepsTheRowsNotYetDone) {
    for (int i = 0; i < 6; ++i) {
        m_tree.AddFile("f" + std::to_string(i));
        AddRow("f" + std::to_string(i), true);
    }
    m_pWorker = std::make_unique<CDelEntriesThread>(&m_appData, m_nMarked);
    // The first notice comes before any row; the third follows the second deletion.
    m_host.RunStoppingAt(*m_pWorker, 3);

    EXPECT_EQ(m_pWorker->DeletedCount(), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"f2", "f3", "f4", "f5"}));
    EXPECT_TRUE(Exists(m_tree.Path("f2")));
}

} // namespace
