/*
 * Runs CDelEntriesThread over result rows made from real files and checks which files it removes
 * or moves to the trash, which rows it leaves, and what it reports to a recording host. Each row
 * records the file's identity when it is added, as a search would. A test then changes the tree,
 * and Delete starts the worker and waits for it. The host records messages, failures and prompts,
 * answers prompts from m_arrAnswers, and can run m_onChoice while a prompt is open, so a test can
 * swap folders while the worker waits. The cases cover Skip and Cancel answers, files replaced or
 * changed since the search, folders swapped for links, a stop, a very long path and trash mode.
 */
#include "engine/CDelEntriesThread.h"

#include "CRecordingWorkerHost.h"
#include "CaseName.h"
#include "EnvironmentScope.h"
#include "MountedExt4.h"
#include "ResultColumn.h"
#include "TempTree.h"
#include "app/PromptCodes.h"
#include "engine/JobProtocol.h"
#include "engine/WorkerMessages.h"
#include "platform/FailureCause.h"
#include "platform/StatxIdentity.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using Event = CRecordingWorkerHost::Event;

// Uses lstat, so a link left where a file was still counts as existing.
bool Exists(const std::string& strPath) {
    struct stat status {};
    return lstat(strPath.c_str(), &status) == 0;
}

// The final name is not followed, so a link yields its own identity; folders on the way, links
// among them, are followed.
struct statx FactsOf(int fdFolder, const std::string& strName) {
    struct statx facts {};
    EXPECT_EQ(statx(fdFolder, strName.c_str(), AT_SYMLINK_NOFOLLOW, STATX_IDENTITY_MASK | STATX_SIZE, &facts),
              0)
        << strName;
    return facts;
}

// Changes the file with fnChange, again after a pause while its change time has not moved yet: the clock
// that stamps it is coarse, down to whole seconds on some file systems. False if it never moved.
bool ChangeUntilStamped(const std::string& strPath, const std::function<void()>& fnChange) {
    // Compares only the change time. The loop gives up after 300 tries with 10 ms pauses, about
    // three seconds plus the changes themselves.
    const FileIdentity before = StatxIdentity(FactsOf(AT_FDCWD, strPath));
    for (int i = 0; i < 300; ++i) {
        // Called again on every try, so Append may add more than one byte.
        fnChange();
        if (StatxIdentity(FactsOf(AT_FDCWD, strPath)).m_nChange != before.m_nChange) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void Append(const std::string& strPath) {
    // Opens for appending and writes one byte, which moves the change time once the clock ticks.
    std::ofstream(strPath, std::ios::app) << 'x';
}

class DeleteTest : public testing::Test {
protected:
    // Adds a result row for the file at strRelative as a search of strLocation (a folder of the tree, the
    // root when empty) records it, with the identity the file has now; bMarked chooses it.
    void AddRow(const std::string& strRelative, bool bMarked, const std::string& strLocation = "") {
        const std::string strPath = m_tree.Path(strRelative);
        // The folder keeps its trailing slash, as rows store folders.
        const std::size_t nSlash = strPath.rfind('/');
        // The location length is that of the location's path with its slash, or of the tree's path
        // when the location is empty. For "location/early" with location "location", it is the
        // length of the tree path of "location/".
        AddRow(strPath.substr(0, nSlash + 1), strPath.substr(nSlash + 1), FactsOf(AT_FDCWD, strPath),
               m_tree.Path(strLocation.empty() ? "" : strLocation + "/").size(), bMarked);
    }

    void AddRow(const std::string& strFolder, const std::string& strName, const struct statx& facts,
                std::size_t nLocationLength, bool bMarked) {
        // Type and date stay empty, and the size and identity come from the same statx facts.
        m_appData.m_results.AppendRow(strName, "", "", strFolder, facts.stx_size, StatxIdentity(facts),
                                      static_cast<std::uint32_t>(nLocationLength));
        // Marks only the row just appended; m_nMarked keeps the count the worker is given.
        m_appData.m_results.SetMark(m_appData.m_results.RowCount() - 1, bMarked ? 1 : 0);
        m_nMarked += bMarked ? 1 : 0;
    }

    void Delete() {
        // Set so that a test can check the worker leaves the found count as it is.
        m_appData.m_nFoundCount = 77;
        // The delete job is begun on the shared data before the worker is created and started.
        BeginJob(m_appData, CAppData::JOB_DELETE);
        m_pWorker = std::make_unique<CDelEntriesThread>(&m_appData, m_nMarked, m_nMode);
        m_pWorker->Start(&m_host);
        // Join waits for the worker, so every check after Delete sees the finished job.
        m_pWorker->Join();
    }

    std::vector<std::string> Names() const { return ResultColumn(m_appData.m_results, &CResultTable::Name); }

    // The causes of the failures reported, in order.
    std::vector<int> FailureCauses() const {
        std::vector<int> arrCauses;
        for (const Event& event : m_host.EventsOf("failure")) {
            // In a failure event m_nMessage carries the cause: an errno value or a FAILURE_ code.
            arrCauses.push_back(event.m_nMessage);
        }
        return arrCauses;
    }

    // The tree is declared first, so it is destroyed last, after the worker.
    TempTree m_tree;
    CAppData m_appData;
    CRecordingWorkerHost m_host;
    std::unique_ptr<CDelEntriesThread> m_pWorker;
    std::int32_t m_nMarked = 0;
    // Deletes for good unless a fixture changes it, as TrashModeTest does.
    CDelEntriesThread::DeleteMode m_nMode = CDelEntriesThread::DELETE_FOR_GOOD;
};

TEST_F(DeleteTest, DeletesTheMarkedFilesAndRemovesTheirRowsOnly) {
    for (const char* pszName : {"a", "keep", "b", "c"}) {
        m_tree.AddFile(pszName);
        // Every row except keep is marked.
        AddRow(pszName, std::string(pszName) != "keep");
    }
    std::int32_t nActivityAtRefresh = -1;
    // Records the sum of the job fields when the host is told to refresh; 0 shows the job had
    // ended by then.
    m_host.m_onRefresh = [&] { nActivityAtRefresh = m_appData.m_nActivity + m_appData.m_nRequestedJob; };

    Delete();

    EXPECT_EQ(Names(), std::vector<std::string>{"keep"});
    EXPECT_EQ(ResultColumn(m_appData.m_results, &CResultTable::Mark), std::vector<std::int32_t>{0});
    EXPECT_FALSE(Exists(m_tree.Path("a")) || Exists(m_tree.Path("b")) || Exists(m_tree.Path("c")));
    EXPECT_TRUE(Exists(m_tree.Path("keep")));
    // DeletedCount counts the files removed and TotalCount the rows that were marked, three each
    // here.
    EXPECT_EQ(m_pWorker->DeletedCount(), 3);
    EXPECT_EQ(m_pWorker->TotalCount(), 3);
    EXPECT_EQ(m_appData.m_nFoundCount, 77) << "the found count stays what the search found";
    EXPECT_EQ(nActivityAtRefresh, 0);
    const std::vector<Event> arrEvents = m_host.Events();
    // The run opens with a send of 10096 and a post of 10098, and ends with WM_WORKER_DONE
    // followed by a refresh.
    EXPECT_EQ(arrEvents.front().m_strKind + std::to_string(arrEvents.front().m_nMessage), "send10096");
    EXPECT_EQ(arrEvents[1].m_strKind + std::to_string(arrEvents[1].m_nMessage), "post10098");
    EXPECT_EQ(arrEvents[arrEvents.size() - 2].m_nMessage, WM_WORKER_DONE);
    EXPECT_EQ(arrEvents.back().m_strKind, "refresh");
    // Nothing failed, so nothing was asked.
    EXPECT_TRUE(m_host.EventsOf("choice").empty());
}

TEST_F(DeleteTest, AFailureAnsweredSkipKeepsItsMarkedRowAndGoesOn) {
    m_tree.AddFile("gone");
    m_tree.AddFile("fine");
    AddRow("gone", true);
    AddRow("fine", true);
    // Removed after its row was added, so deleting it fails with ENOENT.
    std::filesystem::remove(m_tree.Path("gone"));
    // ANSWER_NO is the Skip answer.
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    // The failed row stays and keeps its mark, while the row of the deleted file is gone.
    EXPECT_EQ(Names(), std::vector<std::string>{"gone"});
    EXPECT_EQ(ResultColumn(m_appData.m_results, &CResultTable::Mark), std::vector<std::int32_t>{1});
    EXPECT_FALSE(Exists(m_tree.Path("fine")));
    const std::vector<Event> arrEvents = m_host.Events();
    const auto prompt = std::find_if(arrEvents.begin(), arrEvents.end(),
                                     [](const Event& event) { return event.m_strKind == "choice"; });
    // The prompt cannot be the first event, because its failure report comes just before it.
    ASSERT_NE(prompt, arrEvents.begin());
    const Event& failure = *(prompt - 1);
    EXPECT_EQ(failure.m_strKind + std::to_string(failure.m_nMessage), "failure" + std::to_string(ENOENT));
    EXPECT_EQ(failure.m_strText, "File  \"" + m_tree.Path("gone") + "\" cannot be deleted.");
    EXPECT_EQ(prompt->m_strText, failure.m_strText);
    const std::vector<Event> arrPrompts = m_host.EventsOf("choice");
    ASSERT_EQ(arrPrompts.size(), 1u);
    EXPECT_EQ(arrPrompts[0].m_strTitle, "Warning");
    EXPECT_EQ(arrPrompts[0].m_nIcon, IDI_BOX_EXCLAMATION);
    // Only Cancel, Skip and Skip all are offered; the first two buttons are blank and disabled.
    EXPECT_EQ(arrPrompts[0].m_buttons.m_arrLabels,
              (std::array<std::string, 5>{" ", " ", "Cancel", "Skip", "Skip all"}));
    EXPECT_EQ(arrPrompts[0].m_buttons.m_arrEnabled, (std::array<bool, 5>{false, false, true, true, true}));
    // Only fine was deleted.
    EXPECT_EQ(m_pWorker->DeletedCount(), 1);
}

struct FailureCase {
    std::vector<AnswerCode> m_arrAnswers;
    // Prompts the host must see.
    std::size_t m_nPrompts;
    // Every failing row is reported, asked about or not.
    std::size_t m_nFailures;
    // Rows left: the four failing ones, and how many of the two deletable files at the end survive.
    std::size_t m_nSurvivors;
};

class DeleteFailures : public DeleteTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DeleteFailures, FollowTheRememberedAnswer) {
    // Four rows whose files are then removed, so all four fail, followed by two rows that can be
    // deleted.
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
    EXPECT_EQ(m_host.EventsOf("failure").size(), GetParam().m_nFailures);
    // Failed rows always stay. The deletable ones stay only when a cancel ended the run before
    // them, so m_nSurvivors is 0 or 2.
    EXPECT_EQ(m_appData.m_results.RowCount(), static_cast<std::int32_t>(4 + GetParam().m_nSurvivors));
    EXPECT_EQ(Exists(m_tree.Path("ok1")), GetParam().m_nSurvivors > 0);
}

// Skip answers one failure. Skip all answers the current one and the rest without asking, yet each
// failure is still reported. Cancel ends the run after its failure, so later bad rows are neither
// reported nor tried, and ok1 and ok2 stay.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteFailures,
                         testing::Values(FailureCase{{ANSWER_NO, ANSWER_NO, ANSWER_NO, ANSWER_NO}, 4, 4, 0},
                                         FailureCase{{ANSWER_NO_ALL}, 1, 4, 0},
                                         FailureCase{{ANSWER_NO, ANSWER_NO_ALL}, 2, 4, 0},
                                         FailureCase{{ANSWER_NO, ANSWER_CANCEL}, 2, 2, 2},
                                         FailureCase{{ANSWER_CANCEL}, 1, 1, 2}));

TEST_F(DeleteTest, NoMarkedRowChangesNothing) {
    m_tree.AddFile("x");
    AddRow("x", false);
    Delete();
    EXPECT_EQ(Names(), std::vector<std::string>{"x"});
    EXPECT_TRUE(Exists(m_tree.Path("x")));
    // Even with nothing to do, the worker's last post is WM_WORKER_DONE.
    EXPECT_EQ(m_host.EventsOf("post").back().m_nMessage, WM_WORKER_DONE);
}

TEST_F(DeleteTest, AFileReplacedSinceTheSearchIsNotDeleted) {
    m_tree.AddFile("swapped", 1);
    AddRow("swapped", true);
    std::filesystem::remove(m_tree.Path("swapped"));
    m_tree.AddFile("keep-inode-busy");
    // The file is made again with 2 bytes against the listed 1, and another file is created before
    // it.
    m_tree.AddFile("swapped", 2);
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    EXPECT_TRUE(Exists(m_tree.Path("swapped")));
    // The file no longer has the identity in its row, so the worker refuses with
    // FAILURE_NOT_AS_LISTED and the row stays.
    EXPECT_EQ(FailureCauses(), std::vector<int>{FAILURE_NOT_AS_LISTED});
    EXPECT_EQ(m_appData.m_results.RowCount(), 1);
}

TEST_F(DeleteTest, AFolderSwappedForALinkElsewhereLeavesTheOutsideFileAlone) {
    m_tree.AddFile("data/report.txt");
    m_tree.AddFile("outside/report.txt");
    AddRow("data/report.txt", true);
    std::filesystem::remove_all(m_tree.Path("data"));
    // data is now a link to outside, which holds a file of the same name.
    m_tree.AddLink("data", m_tree.Path("outside"));
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    EXPECT_TRUE(Exists(m_tree.Path("outside/report.txt")));
    // Refused with FAILURE_FOLDER_REPLACED: the worker does not go through the link into outside.
    EXPECT_EQ(FailureCauses(), std::vector<int>{FAILURE_FOLDER_REPLACED});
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
    // The link at victim and its target both remain: the link is not the listed file, and its
    // target is never reached.
    EXPECT_TRUE(Exists(m_tree.Path("victim")));
}

TEST_F(DeleteTest, AStopKeepsTheRowsNotYetDone) {
    for (int i = 0; i < 6; ++i) {
        m_tree.AddFile("f" + std::to_string(i));
        AddRow("f" + std::to_string(i), true);
    }
    // Made directly with the default mode and without Delete, so the host can run it and stop it.
    m_pWorker = std::make_unique<CDelEntriesThread>(&m_appData, m_nMarked);
    // The first notice comes before any row; the third follows the second deletion.
    m_host.RunStoppingAt(*m_pWorker, 3);

    // f0 and f1 were deleted; the rows from f2 on stay, and so do their files.
    EXPECT_EQ(m_pWorker->DeletedCount(), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"f2", "f3", "f4", "f5"}));
    EXPECT_TRUE(Exists(m_tree.Path("f2")));
}

TEST_F(DeleteTest, ALinkBelowTheLocationIsNotFollowed) {
    m_tree.AddFile("outside/report.txt");
    m_tree.AddFolder("location");
    m_tree.AddLink("location/link", m_tree.Path("outside"));
    // Recorded as if the search had walked through the link: the identity is the outside file's own.
    AddRow("location/link/report.txt", true, "location");
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    EXPECT_TRUE(Exists(m_tree.Path("outside/report.txt")));
    // Although the identity matches the outside file, reaching it takes a link below the location,
    // so the worker refuses with FAILURE_FOLDER_REPLACED.
    EXPECT_EQ(FailureCauses(), std::vector<int>{FAILURE_FOLDER_REPLACED});
}

struct SwapCase {
    const char* m_pszCase;
    // A row that fails; its prompt is open while the folder of the later row is swapped.
    const char* m_pszEarly;
    // The row handled after the swap.
    const char* m_pszLate;
    // The later row's folder, moved away and replaced by a link to the decoy folder.
    const char* m_pszSwapped;
};

class DeleteDuringASwap : public DeleteTest, public testing::WithParamInterface<SwapCase> {};

TEST_P(DeleteDuringASwap, ReachesNoFileThroughTheLink) {
    const SwapCase& swap = GetParam();
    const std::string strLateName = std::filesystem::path(swap.m_pszLate).filename();
    m_tree.AddFile(swap.m_pszEarly);
    m_tree.AddFile(swap.m_pszLate);
    m_tree.AddFolder("decoy");
    // Linked before the search, so the decoy's entry names the very file listed: only the way to the
    // folder tells them apart.
    std::filesystem::create_hard_link(m_tree.Path(swap.m_pszLate), m_tree.Path("decoy/" + strLateName));
    AddRow(swap.m_pszEarly, true);
    AddRow(swap.m_pszLate, true);
    // Writing to the early file until its change time moves makes its row fail with
    // FAILURE_NOT_AS_LISTED, which opens the prompt the swap waits for.
    ASSERT_TRUE(
        ChangeUntilStamped(m_tree.Path(swap.m_pszEarly), [&] { Append(m_tree.Path(swap.m_pszEarly)); }));
    bool bSwapped = false;
    m_host.m_onChoice = [&] {
        // std::exchange limits the swap to the first prompt; a second prompt leaves the tree
        // alone.
        if (!std::exchange(bSwapped, true)) {
            std::filesystem::rename(m_tree.Path(swap.m_pszSwapped), m_tree.Path("moved"));
            m_tree.AddLink(swap.m_pszSwapped, m_tree.Path("decoy"));
        }
    };
    // Both failures are skipped.
    m_host.m_arrAnswers = {ANSWER_NO, ANSWER_NO};

    Delete();

    EXPECT_TRUE(Exists(m_tree.Path("decoy/" + strLateName)));
    EXPECT_TRUE(Exists(m_tree.Path("moved/" + strLateName)));
    // The late row fails with FAILURE_FOLDER_REPLACED, though the decoy's entry has the listed
    // identity: the folder reached now is not the one searched.
    EXPECT_EQ(FailureCauses(), (std::vector<int>{FAILURE_NOT_AS_LISTED, FAILURE_FOLDER_REPLACED}));
}

// SameFolder swaps the folder both rows share, after the early row was handled there;
// SiblingFolder swaps only the late row's folder.
INSTANTIATE_TEST_SUITE_P(Folders, DeleteDuringASwap,
                         testing::Values(SwapCase{"SameFolder", "work/early", "work/late", "work"},
                                         SwapCase{"SiblingFolder", "work/a/early", "work/b/late", "work/b"}),
                         CaseName());

TEST_F(DeleteTest, ALocationMovedAwayIsLookedForWhereItsNameNowPoints) {
    m_tree.AddFile("location/early");
    m_tree.AddFile("location/late");
    AddRow("location/early", true, "location");
    AddRow("location/late", true, "location");
    ASSERT_TRUE(
        ChangeUntilStamped(m_tree.Path("location/early"), [&] { Append(m_tree.Path("location/early")); }));
    bool bMoved = false;
    m_host.m_onChoice = [&] {
        if (!std::exchange(bMoved, true)) {
            // While the first prompt is open, the whole location moves away and an empty folder
            // takes its name.
            std::filesystem::rename(m_tree.Path("location"), m_tree.Path("moved"));
            m_tree.AddFolder("location");
        }
    };
    m_host.m_arrAnswers = {ANSWER_NO, ANSWER_NO};

    Delete();

    EXPECT_TRUE(Exists(m_tree.Path("moved/late")));
    // The late row fails with ENOENT because the worker looks in the new folder named location,
    // not the moved one, so moved/late survives.
    EXPECT_EQ(FailureCauses(), (std::vector<int>{FAILURE_NOT_AS_LISTED, ENOENT}));
}

struct ChangeCase {
    const char* m_pszCase;
    // Either writes to the file in place or makes it again.
    void (*m_fnChange)(const std::string& strPath);
};

class DeleteWithoutBirthTime : public DeleteTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(DeleteWithoutBirthTime, RefusesAFileChangedSinceTheSearch) {
    const MountedExt4 mounted(m_tree, "ext4");
    // When the ext4 file system cannot be mounted, the case is skipped with the reason.
    if (!mounted.Failure().empty()) {
        GTEST_SKIP() << mounted.Failure();
    }
    const std::string strPath = m_tree.AddFile("ext4/victim");
    AddRow("ext4/victim", true, "ext4");
    const FileIdentity listed = m_appData.m_results.Identity(m_appData.m_results.RowCount() - 1);
    // The case needs a file system that keeps no birth times, so birth time cannot tell a remade
    // file from the listed one.
    ASSERT_EQ(FactsOf(AT_FDCWD, strPath).stx_mask & STATX_BTIME, 0u) << "this file system keeps birth times";

    ASSERT_TRUE(ChangeUntilStamped(strPath, [&] { GetParam().m_fnChange(strPath); }));
    // The inode number is the one listed, so only the change time can show that the file is not as
    // listed.
    ASSERT_EQ(StatxIdentity(FactsOf(AT_FDCWD, strPath)).m_nInode, listed.m_nInode)
        << "the file system did not hand the inode out again";
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    EXPECT_TRUE(Exists(strPath));
    // Refused with FAILURE_NOT_AS_LISTED, and the file remains.
    EXPECT_EQ(FailureCauses(), std::vector<int>{FAILURE_NOT_AS_LISTED});
}

INSTANTIATE_TEST_SUITE_P(Changes, DeleteWithoutBirthTime,
                         testing::Values(ChangeCase{"recreated",
                                                    [](const std::string& strPath) {
                                                        std::filesystem::remove(strPath);
                                                        std::ofstream(strPath).put('x');
                                                    }},
                                         ChangeCase{"written", Append}),
                         CaseName());

TEST_F(DeleteTest, DeletesAFileUnderAPathOfFiveThousandBytes) {
    // Made one folder at a time: no call taking the whole path could reach it.
    const std::string strName(250, 'd');
    std::string strFolder = m_tree.Path("");
    // Starts from a descriptor of the root. Each step opens the child relative to its parent and
    // then closes the parent.
    int fdFolder = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < 20; ++i) {
        // Twenty folders of 250 bytes, each with its slash, make the path 20 × 251 = 5020 bytes
        // longer than the root's.
        ASSERT_EQ(mkdirat(fdFolder, strName.c_str(), 0755), 0);
        const int fdChild = openat(fdFolder, strName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fdFolder);
        fdFolder = fdChild;
        strFolder += strName + "/";
    }
    // Created through the last folder's descriptor and closed at once.
    close(openat(fdFolder, "deep.tmp", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    ASSERT_GE(strFolder.size(), 5000u);
    // The row stores the whole folder string, and the location is the tree root.
    AddRow(strFolder, "deep.tmp", FactsOf(fdFolder, "deep.tmp"), m_tree.Path("").size(), true);

    Delete();

    struct stat status {};
    // Checked through the kept descriptor, since the full path is never passed to a call; a
    // failing fstatat means the file is gone.
    EXPECT_NE(fstatat(fdFolder, "deep.tmp", &status, AT_SYMLINK_NOFOLLOW), 0);
    close(fdFolder);
    EXPECT_EQ(m_pWorker->DeletedCount(), 1);
    EXPECT_EQ(FailureCauses(), std::vector<int>{});
}

class TrashModeTest : public DeleteTest {
protected:
    // Every run in this fixture moves files to the trash.
    TrashModeTest() { m_nMode = CDelEntriesThread::MOVE_TO_TRASH; }

    // The names in the home trash's folder strPart ("files" or "info"), sorted.
    std::vector<std::string> TrashEntries(const std::string& strPart) const {
        std::vector<std::string> arrNames;
        // Lists data/Trash/files or data/Trash/info, the home trash under XDG_DATA_HOME.
        for (const auto& entry : std::filesystem::directory_iterator(m_tree.Path("data/Trash/" + strPart))) {
            arrNames.push_back(entry.path().filename());
        }
        std::sort(arrNames.begin(), arrNames.end());
        return arrNames;
    }

    // Base members are built first, so m_tree exists when Path is called here; HOME and
    // XDG_DATA_HOME both point inside the tree.
    EnvironmentScope m_home{"HOME", m_tree.Path("home")};
    EnvironmentScope m_data{"XDG_DATA_HOME", m_tree.Path("data")};
};

TEST_F(TrashModeTest, MovesTheMarkedFilesToTheTrashAndAsksAboutAFailureAsDeletingDoes) {
    for (const char* pszName : {"a", "keep", "gone", "b"}) {
        m_tree.AddFile(std::string("work/") + pszName, 5);
        // keep is unmarked; gone is marked but removed before the run.
        AddRow(std::string("work/") + pszName, std::string(pszName) != "keep");
    }
    std::filesystem::remove(m_tree.Path("work/gone"));
    m_host.m_arrAnswers = {ANSWER_NO};

    Delete();

    // keep stays unmarked, and gone stays marked after its failure.
    EXPECT_EQ(Names(), (std::vector<std::string>{"keep", "gone"}));
    EXPECT_EQ(ResultColumn(m_appData.m_results, &CResultTable::Mark), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(m_pWorker->DeletedCount(), 2);
    // TotalCount counts the three marked rows, and DeletedCount the two that were moved.
    EXPECT_EQ(m_pWorker->TotalCount(), 3);
    EXPECT_FALSE(Exists(m_tree.Path("work/a")) || Exists(m_tree.Path("work/b")));
    EXPECT_EQ(TrashEntries("files"), (std::vector<std::string>{"a", "b"}));
    // Each moved file gets a record named after it with .trashinfo added.
    EXPECT_EQ(TrashEntries("info"), (std::vector<std::string>{"a.trashinfo", "b.trashinfo"}));
    EXPECT_EQ(FailureCauses(), std::vector<int>{ENOENT});
    const std::vector<Event> arrPrompts = m_host.EventsOf("choice");
    ASSERT_EQ(arrPrompts.size(), 1u);
    EXPECT_EQ(arrPrompts[0].m_strText,
              "File  \"" + m_tree.Path("work/gone") + "\" cannot be moved to the trash.");
    EXPECT_EQ(m_host.EventsOf("failure")[0].m_strText, arrPrompts[0].m_strText);
    EXPECT_EQ(arrPrompts[0].m_buttons.m_arrLabels,
              (std::array<std::string, 5>{" ", " ", "Cancel", "Skip", "Skip all"}));
    EXPECT_EQ(m_host.EventsOf("post").back().m_nMessage, WM_WORKER_DONE);
}

TEST_F(TrashModeTest, ACancelLeavesTheRowsAfterTheFailureAndTheirFiles) {
    m_tree.AddFile("first");
    m_tree.AddFile("gone");
    m_tree.AddFile("last");
    for (const char* pszName : {"first", "gone", "last"}) {
        AddRow(pszName, true);
    }
    std::filesystem::remove(m_tree.Path("gone"));
    m_host.m_arrAnswers = {ANSWER_CANCEL};

    Delete();

    // first was moved, gone failed, and the cancel left last and its file untouched.
    EXPECT_EQ(Names(), (std::vector<std::string>{"gone", "last"}));
    EXPECT_TRUE(Exists(m_tree.Path("last")));
    EXPECT_EQ(TrashEntries("files"), std::vector<std::string>{"first"});
    EXPECT_EQ(m_pWorker->DeletedCount(), 1);
}

} // namespace
