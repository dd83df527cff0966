/*
 * Runs the search worker to completion against real folder trees made in a temporary folder, then
 * checks two things: the rows it leaves in the application's result table, and the events a
 * recording host captured (sends, posts, notices, choices, failures and refreshes). ListDepthFirst
 * reads the tree with readdir and gives the reference order a walk must reproduce. RunSearch sets
 * the locations and begins a search job before it makes the worker, because the worker takes its
 * locations when it is constructed, and it joins the worker before anything is read. Helper
 * classes lower the open-file limit, make file access run as user nobody, mount other file
 * systems, or count read-ahead threads, to reach the walk's edge cases.
 */
#include "engine/CScanEntriesThread.h"

#include "CRecordingWorkerHost.h"
#include "CaseName.h"
#include "MountedExt4.h"
#include "MountedTmpfs.h"
#include "TempTree.h"
#include "app/PromptCodes.h"
#include "engine/FileStamp.h"
#include "engine/JobProtocol.h"
#include "engine/WorkerMessages.h"
#include "platform/StatxIdentity.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace {

using Event = CRecordingWorkerHost::Event;

// The files below folder in depth-first order, each folder's entries as readdir lists them. Holds no
// folder open while it walks a sub-folder, so that it reaches any depth.
void ListDepthFirst(const std::string& strFolder, std::vector<std::string>& arrPaths) {
    std::vector<std::string> arrNames;
    DIR* pDir = opendir(strFolder.c_str());
    // ASSERT_NE in a void function returns only from this call, so the caller goes on with a
    // partial list that then fails the later comparison.
    ASSERT_NE(pDir, nullptr);
    while (const dirent* pEntry = readdir(pDir)) {
        arrNames.emplace_back(pEntry->d_name);
    }
    closedir(pDir);
    for (const std::string& strName : arrNames) {
        if (strName == "." || strName == "..") {
            continue;
        }
        const std::string strPath = strFolder + "/" + strName;
        struct stat status {};
        // lstat, not stat, is used, so a link to a folder is listed as a file and never entered,
        // matching the worker's default treatment of links.
        ASSERT_EQ(lstat(strPath.c_str(), &status), 0);
        if (S_ISDIR(status.st_mode)) {
            ListDepthFirst(strPath, arrPaths);
        } else {
            arrPaths.push_back(strPath);
        }
    }
}

std::vector<std::string> Sorted(std::vector<std::string> arrTexts) {
    std::sort(arrTexts.begin(), arrTexts.end());
    return arrTexts;
}

std::vector<std::string> RowPaths(const CAppData& appData) {
    std::vector<std::string> arrPaths;
    // Each row's folder carries its trailing slash, so folder plus name is the whole path, e.g.
    // "<root>/keep/" plus "Report.TXT".
    for (std::int32_t i = 0; i < appData.m_results.RowCount(); ++i) {
        arrPaths.push_back(appData.m_results.Folder(i) + appData.m_results.Name(i));
    }
    return arrPaths;
}

WalkOptions ReadingAhead(WalkOptions options) {
    // Forces the read-ahead on whatever the tree, because a memory-backed tree leaves it resting
    // by default, as the tmpfs test at the end shows.
    options.m_bReadAheadAlways = true;
    return options;
}

WalkOptions WithoutReadAhead(WalkOptions options) {
    // With no read-ahead threads the walk runs alone, and that run serves as the reference for
    // comparisons.
    options.m_nReadAheadThreads = 0;
    return options;
}

// Runs a whole search of the locations on the worker's own thread, as the progress window would; with
// bNoticePerFile, a progress notice follows every file.
std::unique_ptr<CScanEntriesThread> RunSearch(CAppData& appData, CRecordingWorkerHost& host,
                                              std::vector<std::string> arrLocations,
                                              const SearchCriteria& criteria = {},
                                              const WalkOptions& options = {}, bool bNoticePerFile = false) {
    appData.m_arrLocations = std::move(arrLocations);
    BeginJob(appData, CAppData::JOB_SEARCH);
    auto pWorker = std::make_unique<CScanEntriesThread>(&appData, criteria, options);
    if (bNoticePerFile) {
        // A zero interval makes the worker post a progress notice after each file, which lets
        // callbacks sample state at every file.
        pWorker->SetProgressInterval(std::chrono::milliseconds(0));
    }
    pWorker->Start(&host);
    // Joining here means every caller reads rows and events only after the worker has finished and
    // refreshed.
    pWorker->Join();
    return pWorker;
}

// Each test gets a fresh tree, application data and host; the worker is kept so its counts can be
// queried after Search returns.
class ScanTest : public testing::Test {
protected:
    void Search(std::vector<std::string> arrLocations, const SearchCriteria& criteria = {},
                const WalkOptions& options = {}) {
        m_pWorker = RunSearch(m_appData, m_host, std::move(arrLocations), criteria, options);
    }

    std::vector<std::string> Paths() const { return RowPaths(m_appData); }

    TempTree m_tree;
    CAppData m_appData;
    CRecordingWorkerHost m_host;
    std::unique_ptr<CScanEntriesThread> m_pWorker;
};

TEST_F(ScanTest, ListsEveryFileDepthFirstInListingOrder) {
    for (const char* pszFile : {"a/1.txt", "a/b/2.txt", "a/b/c/3.txt", "a/4.txt", "5.txt", "d/6.txt",
                                "d/e/7.txt", "8.txt", "a/b/9.txt"}) {
        m_tree.AddFile(pszFile);
    }
    m_tree.AddFolder("empty");
    std::vector<std::string> arrExpected;
    ListDepthFirst(m_tree.Root(), arrExpected);

    // The nine files lie at several depths, and the empty folder adds no row; rows must follow
    // readdir's order within each folder, not a sorted order.
    Search({m_tree.Root()});

    EXPECT_EQ(Paths(), arrExpected);
    EXPECT_EQ(m_appData.m_nFoundCount, 9);
    EXPECT_EQ(m_pWorker->ProcessedCount(), 9);
    EXPECT_EQ(m_pWorker->FoundCount(), 9);
    // No location is missing and the result limit is far away, so no choice or notice may appear.
    EXPECT_TRUE(m_host.EventsOf("choice").empty());
    EXPECT_TRUE(m_host.EventsOf("notice").empty());
}

TEST_F(ScanTest, StartsWithASentNoticeAndEndsIdleBeforeTheRefresh) {
    m_tree.AddFile("x.txt");
    std::int32_t nActivityAtRefresh = -1, nJobAtRefresh = -1;
    // The callback captures the state at the moment of the refresh, proving the activity and the
    // requested job are already reset to JOB_NONE by then.
    m_host.m_onRefresh = [&] {
        nActivityAtRefresh = m_appData.m_nActivity;
        nJobAtRefresh = m_appData.m_nRequestedJob;
    };

    Search({m_tree.Root()});

    const std::vector<Event> arrEvents = m_host.Events();
    // The minimum is four events: the started send, at least one progress post, the done post, and
    // the refresh. The last three must come in exactly that order.
    ASSERT_GE(arrEvents.size(), 4u);
    EXPECT_EQ(arrEvents.front().m_strKind, "send");
    EXPECT_EQ(arrEvents.front().m_nMessage, WM_WORKER_STARTED);
    const std::size_t n = arrEvents.size();
    EXPECT_EQ(arrEvents[n - 3].m_nMessage, WM_WORKER_PROGRESS);
    EXPECT_EQ(arrEvents[n - 3].m_strKind, "post");
    EXPECT_EQ(arrEvents[n - 2].m_nMessage, WM_WORKER_DONE);
    EXPECT_EQ(arrEvents[n - 2].m_strKind, "post");
    EXPECT_EQ(arrEvents[n - 1].m_strKind, "refresh");
    EXPECT_EQ(nActivityAtRefresh, CAppData::JOB_NONE);
    EXPECT_EQ(nJobAtRefresh, CAppData::JOB_NONE);
    EXPECT_TRUE(m_pWorker->IsStopRequested());
    EXPECT_TRUE(m_pWorker->Status().empty());
}

TEST_F(ScanTest, RowsCarryTheFactsOfTheMatchingFilesOnly) {
    // Only Report.TXT meets all three criteria: small.txt fails the size test (10 is not over
    // 1024), other.doc fails the type, and old.txt fails the date (1000000000 is before
    // 1500000000). The type comparison ignores case, so ".TXT" matches "txt".
    m_tree.AddFile("keep/Report.TXT", 2048);
    m_tree.AddFile("keep/small.txt", 10);
    m_tree.AddFile("keep/other.doc", 4096);
    m_tree.AddFile("keep/old.txt", 4096);
    m_tree.SetTimes("keep/Report.TXT", 1600000000, 1600000000);
    m_tree.SetTimes("keep/small.txt", 1600000000, 1600000000);
    m_tree.SetTimes("keep/other.doc", 1600000000, 1600000000);
    m_tree.SetTimes("keep/old.txt", 1000000000, 1000000000);
    SearchCriteria criteria;
    criteria.m_strTypeExt = "txt";
    criteria.m_nSizeMode = SearchCriteria::SIZE_MORE;
    criteria.m_nSizeFrom = 1024;
    criteria.m_nDateMode = SearchCriteria::DATE_AFTER;
    criteria.m_tDateFrom = 1500000000;

    Search({m_tree.Root()}, criteria);

    ASSERT_EQ(m_appData.m_results.RowCount(), 1);
    EXPECT_EQ(m_appData.m_results.Name(0), "Report.TXT");
    EXPECT_EQ(m_appData.m_results.Type(0), "txt");
    EXPECT_EQ(m_appData.m_results.Folder(0), m_tree.Root() + "/keep/");
    EXPECT_EQ(m_appData.m_results.Size(0), 2048u);
    // The expected date goes through StampDateText, so it follows the same formatting the rows
    // use.
    EXPECT_EQ(m_appData.m_results.Date(0), StampDateText(1600000000));
    EXPECT_EQ(m_appData.m_results.Mark(0), 0);
    struct statx facts {};
    // The row's identity is compared with a fresh statx of the same path, taken with the mask the
    // identity is built from.
    ASSERT_EQ(statx(AT_FDCWD, m_tree.Path("keep/Report.TXT").c_str(), 0, STATX_IDENTITY_MASK, &facts), 0);
    EXPECT_EQ(m_appData.m_results.Identity(0), StatxIdentity(facts));
    EXPECT_EQ(m_appData.m_results.Identity(0).m_nInode, facts.stx_ino);
    EXPECT_EQ(m_appData.m_results.Identity(0).m_nKind, static_cast<std::uint32_t>(S_IFREG));
    // The processed count covers all four examined files, while the found count covers only the
    // one match.
    EXPECT_EQ(m_pWorker->ProcessedCount(), 4);
    EXPECT_EQ(m_pWorker->FoundCount(), 1);
    EXPECT_EQ(m_appData.m_nFoundCount, 1);
}

TEST_F(ScanTest, OverlappingLocationsListEachFileOnceAndCountItOnce) {
    m_tree.AddFile("top.txt");
    m_tree.AddFile("sub/inner1.txt");
    m_tree.AddFile("sub/inner2.txt");

    // The sub folder is searched first and then again inside the root; each file must have one
    // row, and a processed count of 3 shows the repeats are not counted either.
    Search({m_tree.Path("sub"), m_tree.Root()});

    std::vector<std::string> arrPaths = Paths();
    std::sort(arrPaths.begin(), arrPaths.end());
    EXPECT_EQ(arrPaths, (std::vector<std::string>{m_tree.Path("sub/inner1.txt"),
                                                  m_tree.Path("sub/inner2.txt"), m_tree.Path("top.txt")}));
    EXPECT_EQ(m_pWorker->ProcessedCount(), 3);
}

TEST_F(ScanTest, AFileARowAlreadyHoldsIsNeitherListedAgainNorCounted) {
    m_tree.AddFile("old.txt");
    m_tree.AddFile("new.txt");
    // A row for old.txt is in the table before the search; it stays, no second row is added, and
    // only new.txt is counted as processed.
    m_appData.m_results.AppendRow("old.txt", "txt", "", m_tree.Root() + "/", 0, {});

    Search({m_tree.Root()});

    std::vector<std::string> arrPaths = Paths();
    std::sort(arrPaths.begin(), arrPaths.end());
    EXPECT_EQ(arrPaths, (std::vector<std::string>{m_tree.Path("new.txt"), m_tree.Path("old.txt")}));
    EXPECT_EQ(m_pWorker->ProcessedCount(), 1);
}

TEST_F(ScanTest, HiddenEntriesAreSearchedAndAFileInItsNamesakeFolderGetsThatFolder) {
    m_tree.AddFile(".hidden");
    m_tree.AddFile(".config/settings.ini");
    m_tree.AddFile("a/a");

    // The location is given with a trailing slash, and the file a/a must still get the folder
    // "<root>/a/" even though its name repeats its folder's.
    Search({m_tree.Root() + "/"});

    std::vector<std::string> arrPaths = Paths();
    std::sort(arrPaths.begin(), arrPaths.end());
    EXPECT_EQ(arrPaths, (std::vector<std::string>{m_tree.Path(".config/settings.ini"), m_tree.Path(".hidden"),
                                                  m_tree.Path("a/a")}));
    for (std::int32_t i = 0; i < m_appData.m_results.RowCount(); ++i) {
        if (m_appData.m_results.Name(i) == "a") {
            EXPECT_EQ(m_appData.m_results.Folder(i), m_tree.Root() + "/a/");
        }
    }
}

// Each case adds one link at data/link beside data/file.txt, with other/x.txt outside the location.
struct LinkCase {
    const char* m_pszCase;
    // The link's target; "@root" stands for the tree's root.
    std::string m_strTarget;
};

class ScanLinkTest : public ScanTest, public testing::WithParamInterface<LinkCase> {};

// Whatever the link points to (outside the location, the root, a loop, nothing, or a file), it
// gets a row of its own. Its size is the link's own, which is the length of its target text, e.g.
// 8 for "../other". other/x.txt never appears, and a dangling link still leaves SearchedEverything
// true.
TEST_P(ScanLinkTest, ALinkBelowALocationIsListedAsItselfAndNeverEntered) {
    m_tree.AddFile("data/file.txt", 5);
    m_tree.AddFile("other/x.txt");
    // The tree's root path is only known at run time, so the "@root" placeholder is resolved here.
    const std::string strTarget = GetParam().m_strTarget == "@root" ? m_tree.Root() : GetParam().m_strTarget;
    m_tree.AddLink("data/link", strTarget);

    Search({m_tree.Path("data")});

    EXPECT_EQ(Sorted(Paths()),
              (std::vector<std::string>{m_tree.Path("data/file.txt"), m_tree.Path("data/link")}));
    for (std::int32_t i = 0; i < m_appData.m_results.RowCount(); ++i) {
        if (m_appData.m_results.Name(i) == "link") {
            EXPECT_EQ(m_appData.m_results.Size(i), strTarget.size()) << "the link's own status";
            EXPECT_EQ(m_appData.m_results.Identity(i).m_nKind, static_cast<std::uint32_t>(S_IFLNK));
        }
    }
    EXPECT_TRUE(m_pWorker->SearchedEverything());
}

INSTANTIATE_TEST_SUITE_P(Targets, ScanLinkTest,
                         testing::Values(LinkCase{"FolderOutside", "../other"}, LinkCase{"Root", "/"},
                                         LinkCase{"LoopToItsFolder", "."}, LinkCase{"LoopToTheTree", "@root"},
                                         LinkCase{"Dangling", "nowhere"}, LinkCase{"File", "file.txt"}),
                         CaseName());

// A location that is itself a link is followed. Rows keep the link's path rather than the
// target's, and the first row's location length covers "<root>/named/".
TEST_F(ScanTest, ALocationThatIsALinkIsFollowed) {
    m_tree.AddFile("real/inside.txt");
    m_tree.AddLink("named", m_tree.Path("real"));

    Search({m_tree.Path("named")});

    EXPECT_EQ(Paths(), std::vector<std::string>{m_tree.Path("named/inside.txt")});
    EXPECT_EQ(m_appData.m_results.LocationLength(0), m_tree.Path("named/").size());
}

TEST_F(ScanTest, FollowingLinksWalksEveryFolderOnceAndNeverLoops) {
    m_tree.AddFile("data/file.txt");
    m_tree.AddFile("shared/s.txt");
    m_tree.AddLink("data/first", "../shared");
    m_tree.AddLink("data/second", "../shared");
    m_tree.AddLink("data/loop", "..");

    // With links followed, first and second both lead to shared, and loop leads to the tree's
    // root, which holds data and shared again; each file must still appear exactly once.
    Search({m_tree.Path("data")}, {}, WalkOptions{true, false});

    // The loop reaches the tree's root once; shared/ is walked through whichever way comes first.
    std::vector<std::string> arrNames;
    for (std::int32_t i = 0; i < m_appData.m_results.RowCount(); ++i) {
        arrNames.push_back(m_appData.m_results.Name(i));
    }
    EXPECT_EQ(Sorted(arrNames), (std::vector<std::string>{"file.txt", "s.txt"}));
    for (std::int32_t i = 0; i < m_appData.m_results.RowCount(); ++i) {
        if (m_appData.m_results.Name(i) == "s.txt") {
            // The s.txt row's location length must reach past "data/" into the name of the link
            // that was walked, e.g. "data/first/".
            EXPECT_GT(m_appData.m_results.LocationLength(i), m_tree.Path("data/").size())
                << "a deletion reaches it through the link the walk followed";
        }
    }
}

TEST_F(ScanTest, OneFileSystemStaysOffAnotherMountedFileSystem) {
    m_tree.AddFile("data/here.txt");
    m_tree.AddFolder("data/mounted");
    // Mounting needs privileges; where the mount fails, the test is skipped rather than failed.
    if (mount("vetusweep-test", m_tree.Path("data/mounted").c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    const std::string strMounted = m_tree.AddFile("data/mounted/there.txt");

    // The first run stays on one file system. The rows are cleared before the default run because
    // rows already held would be skipped, as shown earlier.
    Search({m_tree.Path("data")}, {}, WalkOptions{false, true});
    const std::vector<std::string> arrOneFileSystem = Paths();
    m_appData.m_results.Clear();
    Search({m_tree.Path("data")});
    const std::vector<std::string> arrEveryFileSystem = Sorted(Paths());
    // The tmpfs is unmounted before the expectations, so a failing check cannot leave it mounted.
    umount(m_tree.Path("data/mounted").c_str());

    EXPECT_EQ(arrOneFileSystem, std::vector<std::string>{m_tree.Path("data/here.txt")});
    EXPECT_EQ(arrEveryFileSystem, (std::vector<std::string>{m_tree.Path("data/here.txt"), strMounted}));
}

// Lowers the soft limit of open files while it lives.
class OpenFileLimit final {
public:
    // Only the soft limit is changed, and the saved limits are restored on destruction. If
    // setrlimit fails, m_bSet stays false, and the test asserts on it.
    explicit OpenFileLimit(rlim_t nLimit) {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        struct rlimit lowered = m_saved;
        lowered.rlim_cur = nLimit;
        m_bSet = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_saved); }
    bool IsSet() const { return m_bSet; }

private:
    struct rlimit m_saved {};
    bool m_bSet = false;
};

struct DeepCase {
    const char* m_pszCase;
    // Every so many levels a side folder with a file of its own, for the read-ahead to warm; 0 for none.
    int m_nSideEvery;
    bool m_bReadingAhead;
};

class DeepTreeTest : public ScanTest, public testing::WithParamInterface<DeepCase> {};

// There are 1100 levels with one file each. With a side folder every 100 levels (levels 0, 100 up
// to 1000), 11 side files are added, for 1111 in all. A walk that kept one handle open per level
// would run past the 64-file limit long before the bottom.
TEST_P(DeepTreeTest, ATreeDeeperThanTheOpenFileLimitIsWalkedWholeInListingOrder) {
    constexpr int DEPTH = 1100;
    int nFiles = 0;
    std::string strRelative;
    for (int i = 0; i < DEPTH; ++i) {
        strRelative += "d/";
        m_tree.AddFile(strRelative + "f" + std::to_string(i) + ".txt");
        ++nFiles;
        if (GetParam().m_nSideEvery > 0 && i % GetParam().m_nSideEvery == 0) {
            m_tree.AddFile(strRelative + "side/s" + std::to_string(i) + ".txt");
            ++nFiles;
        }
    }
    std::vector<std::string> arrExpected;
    // The reference listing is taken before the limit is lowered, and it holds one folder open at
    // a time.
    ListDepthFirst(m_tree.Root(), arrExpected);
    ASSERT_EQ(arrExpected.size(), static_cast<std::size_t>(nFiles));

    // 64 open files is far fewer than the 1100 levels; restoring the limit when the test ends
    // returns the process to its usual limit.
    const OpenFileLimit limit(64);
    ASSERT_TRUE(limit.IsSet());
    Search({m_tree.Root()}, {}, GetParam().m_bReadingAhead ? ReadingAhead({}) : WalkOptions{});

    EXPECT_EQ(Paths(), arrExpected);
    EXPECT_TRUE(m_pWorker->SearchedEverything());
    EXPECT_TRUE(m_host.EventsOf("failure").empty());
}

// Reading ahead, the pool's handles and the walk's stay within the limit together.
INSTANTIATE_TEST_SUITE_P(Walks, DeepTreeTest,
                         testing::Values(DeepCase{"Alone", 0, false}, DeepCase{"ReadingAhead", 100, true}),
                         CaseName());

// The name holds bytes that are not valid UTF-8. The row must keep those exact bytes and still
// take the lowercase type "txt" from ".TXT".
TEST_F(ScanTest, ANameThatIsNotUtf8IsFoundWithItsBytes) {
    const std::string strName = "caf\xe9-\xff.TXT";
    m_tree.AddFile(strName, 3);
    SearchCriteria criteria;
    criteria.m_strTypeExt = "txt";

    Search({m_tree.Root()}, criteria);

    ASSERT_EQ(m_appData.m_results.RowCount(), 1);
    EXPECT_EQ(m_appData.m_results.Name(0), strName);
    EXPECT_EQ(m_appData.m_results.Type(0), "txt");
}

TEST_F(ScanTest, TheMatchPastTheLimitWarnsOnceAndEndsTheWalkAtTheLimit) {
    // Fifty more files than the limit are spread over eight folders f0 to f7, plus one more folder
    // sorted after them by name.
    constexpr int FILE_COUNT = CScanEntriesThread::RESULT_LIMIT + 50;
    for (int i = 0; i < FILE_COUNT; ++i) {
        m_tree.AddFile("f" + std::to_string(i % 8) + "/" + std::to_string(i));
    }
    m_tree.AddFile("zzz-more/also.txt");

    Search({m_tree.Root(), m_tree.Path("missing")});

    EXPECT_EQ(m_appData.m_results.RowCount(), CScanEntriesThread::RESULT_LIMIT);
    EXPECT_EQ(m_appData.m_nFoundCount, CScanEntriesThread::RESULT_LIMIT);
    // The walk stops at the first match past the limit. That match is found and processed (limit
    // plus one), but gets no row, and the table and the application's count stay at the limit.
    EXPECT_EQ(m_pWorker->FoundCount(), CScanEntriesThread::RESULT_LIMIT + 1);
    EXPECT_EQ(m_pWorker->ProcessedCount(), CScanEntriesThread::RESULT_LIMIT + 1);
    const std::vector<Event> arrNotices = m_host.EventsOf("notice");
    ASSERT_EQ(arrNotices.size(), 1u);
    EXPECT_EQ(arrNotices[0].m_strTitle, "Warning");
    EXPECT_EQ(arrNotices[0].m_nIcon, IDI_BOX_EXCLAMATION);
    EXPECT_EQ(arrNotices[0].m_strText, "The number of found files exceeds the 100000 limit.\n"
                                       "To ensure normal viewing, the results will be truncated.\n"
                                       "If necessary, please set new search criteria.");
    // Reaching the limit ends the walk, but not the pass over missing locations, so the missing
    // folder still gets its one prompt.
    EXPECT_EQ(m_host.EventsOf("choice").size(), 1u) << "the missing-location pass still runs";
}

TEST_F(ScanTest, ASetLimitEndsTheWalkThereAndEveryFileIsHandedOnAsItIsFound) {
    for (int i = 0; i < 8; ++i) {
        m_tree.AddFile("f/" + std::to_string(i));
    }
    m_appData.m_arrLocations = {m_tree.Root()};
    m_pWorker = std::make_unique<CScanEntriesThread>(&m_appData, SearchCriteria{});
    // This limit of 5 out of 8 files is set without BeginJob. The host records each file's running
    // number and path as it is handed on, so it must see 1 to 5 in order and exactly the rows
    // kept.
    m_pWorker->SetResultLimit(5);
    m_pWorker->Start(&m_host);
    m_pWorker->Join();

    EXPECT_EQ(m_appData.m_results.RowCount(), 5);
    EXPECT_FALSE(m_pWorker->SearchedEverything());
    EXPECT_EQ(m_host.m_arrListedNumbers, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(m_host.m_arrListed, Paths());
}

// Rows wanted for their names alone are listed as fully as ever, without their statuses where the
// criteria read none.
TEST_F(ScanTest, NamesOnlyListsTheSameFilesAndReadsStatusesOnlyForSizeOrDate) {
    // Of these six files plus the link, the type search keeps six: 2.log is dropped, while
    // .hidden.txt, 4.TXT, small.txt and the link all match "txt".
    for (const char* pszFile : {"a/1.txt", "a/b/2.log", "3.txt", ".hidden.txt", "c/4.TXT"}) {
        m_tree.AddFile(pszFile, 2048);
    }
    m_tree.AddFile("c/small.txt", 10);
    m_tree.AddLink("c/link.txt", "3.txt");
    SearchCriteria byType;
    byType.m_strTypeExt = "txt";
    Search({m_tree.Root()}, byType);
    const std::vector<std::string> arrFull = Paths();

    // The rows are cleared before each names-only run, because rows already present would be
    // skipped and change the result.
    const auto namesOnly = [this](const SearchCriteria& criteria) {
        m_appData.m_results.Clear();
        m_appData.m_arrLocations = {m_tree.Root()};
        m_pWorker = std::make_unique<CScanEntriesThread>(&m_appData, criteria);
        m_pWorker->SetNamesOnly(true);
        m_pWorker->Start(&m_host);
        m_pWorker->Join();
    };
    // With only a type criterion, no status is read: the same six rows come back in the same
    // order, with an empty date and a size of 0.
    namesOnly(byType);
    EXPECT_EQ(Paths(), arrFull);
    ASSERT_EQ(m_appData.m_results.RowCount(), 6);
    EXPECT_EQ(m_appData.m_results.Date(0), "");
    EXPECT_EQ(m_appData.m_results.Size(0), 0u);
    EXPECT_EQ(m_appData.m_results.Type(0), "txt");

    SearchCriteria bySize = byType;
    bySize.m_nSizeMode = SearchCriteria::SIZE_MORE;
    bySize.m_nSizeFrom = 1024;
    namesOnly(bySize);
    // A size criterion forces the statuses to be read. small.txt has 10 bytes and the link's own
    // size is 5, the length of "3.txt", so both fall below 1024 and four rows remain.
    EXPECT_EQ(m_appData.m_results.RowCount(), 4) << "small.txt and the link are too small";
    EXPECT_EQ(m_appData.m_results.Size(0), 2048u);
}

// Rows only streamed are not kept where one location cannot repeat them; with several, a later location
// still meets the rows of an earlier one and lists nothing twice.
TEST_F(ScanTest, StreamOnlyKeepsNoRowsForOneLocationAndListsOverlapsOnce) {
    for (const char* pszFile : {"a/1.txt", "a/b/2.txt", "3.txt"}) {
        m_tree.AddFile(pszFile);
    }
    // Each run clears the host's record and the rows, so every run's counts stand alone.
    const auto streamed = [this](std::vector<std::string> arrLocations) {
        m_host.m_arrListed.clear();
        m_appData.m_results.Clear();
        m_appData.m_arrLocations = std::move(arrLocations);
        m_pWorker = std::make_unique<CScanEntriesThread>(&m_appData, SearchCriteria{});
        m_pWorker->SetStreamOnly(true);
        m_pWorker->Start(&m_host);
        m_pWorker->Join();
    };

    // With one location, nothing is kept in the table, yet the found count is 3 and the host was
    // handed all three paths.
    streamed({m_tree.Root()});
    EXPECT_EQ(m_appData.m_results.RowCount(), 0);
    EXPECT_EQ(m_appData.m_nFoundCount, 3);
    EXPECT_EQ(Sorted(m_host.m_arrListed),
              Sorted({m_tree.Path("a/1.txt"), m_tree.Path("a/b/2.txt"), m_tree.Path("3.txt")}));

    // With "a" searched before the root, rows are kept, so the second location meets a/1.txt and
    // a/b/2.txt as already listed and hands each on only once.
    streamed({m_tree.Path("a"), m_tree.Root()});
    EXPECT_EQ(m_appData.m_results.RowCount(), 3);
    EXPECT_EQ(Sorted(m_host.m_arrListed), Sorted(Paths()));
}

struct ExcludeCase {
    const char* m_pszName;
    std::vector<std::string> m_arrPatterns;
    std::vector<std::string> m_arrListed;
};

class ScanExclusions : public ScanTest, public testing::WithParamInterface<ExcludeCase> {};

// Named folders are not entered: their files are not even examined.
TEST_P(ScanExclusions, NeitherListNorEnterWhatTheyName) {
    // Names are matched against each entry, folder or file alike, anywhere in the tree. The tree
    // holds a .git folder, a file named .git, a *.keep file, and a folder of its own under
    // node_modules.
    for (const char* pszFile :
         {".git/objects/ab", "node_modules/x/y.js", "src/a.c", "src/keep.keep", "src/.git", "notes.txt"}) {
        m_tree.AddFile(pszFile);
    }
    WalkOptions options;
    options.m_arrExcludedNames = GetParam().m_arrPatterns;

    Search({m_tree.Root()}, {}, options);

    std::vector<std::string> arrExpected;
    for (const std::string& strFile : GetParam().m_arrListed) {
        arrExpected.push_back(m_tree.Path(strFile));
    }
    EXPECT_EQ(Sorted(Paths()), Sorted(arrExpected));
    // The processed count equals the listed count, which shows that files inside excluded folders
    // are never examined.
    EXPECT_EQ(m_pWorker->ProcessedCount(), static_cast<std::int32_t>(arrExpected.size()));
}

// ".git" removes both the folder and the file of that name; "*git" also matches names that start
// with a dot; "NOTES.TXT" removes nothing, because matching is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ScanExclusions,
    testing::Values(ExcludeCase{"None",
                                {},
                                {".git/objects/ab", "node_modules/x/y.js", "src/a.c", "src/keep.keep",
                                 "src/.git", "notes.txt"}},
                    ExcludeCase{"FolderAndFileOfOneName",
                                {".git"},
                                {"node_modules/x/y.js", "src/a.c", "src/keep.keep", "notes.txt"}},
                    ExcludeCase{"SeveralPatterns",
                                {"node_modules", "*.keep"},
                                {".git/objects/ab", "src/a.c", "src/.git", "notes.txt"}},
                    ExcludeCase{"WildcardsMatchLeadingDots",
                                {"*git"},
                                {"node_modules/x/y.js", "src/a.c", "src/keep.keep", "notes.txt"}},
                    ExcludeCase{"CaseCounts",
                                {"NOTES.TXT"},
                                {".git/objects/ab", "node_modules/x/y.js", "src/a.c", "src/keep.keep",
                                 "src/.git", "notes.txt"}}),
    [](const testing::TestParamInfo<ExcludeCase>& info) { return info.param.m_pszName; });

// These are the answers fed to the prompts in turn, how many prompts must appear, and the answer
// the worker must end with.
struct MissingCase {
    std::vector<AnswerCode> m_arrAnswers;
    std::size_t m_nPrompts;
    int m_nLastAnswer;
};

class MissingLocations : public ScanTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingLocations, AreNamedAfterTheWalkAndKeptInTheList) {
    // There are five locations: three missing, one folder, and one plain file. The file neither
    // prompts nor adds a row, so the prompts name only gone1 to gone3, in order.
    const MissingCase& c = GetParam();
    m_tree.AddFile("here/found.txt");
    m_tree.AddFile("a-file");
    const std::vector<std::string> arrLocations = {m_tree.Path("gone1"), m_tree.Path("here"),
                                                   m_tree.Path("a-file"), m_tree.Path("gone2"),
                                                   m_tree.Path("gone3")};
    // ANSWER_NO_ALL or ANSWER_CANCEL ends the prompting, so {ANSWER_NO, ANSWER_NO_ALL} gives two
    // prompts and gone3 is never named.
    m_host.m_arrAnswers = c.m_arrAnswers;

    Search(arrLocations);

    EXPECT_EQ(Paths(), std::vector<std::string>{m_tree.Path("here/found.txt")});
    // The location list is left as given: missing locations are not removed from it.
    EXPECT_EQ(m_appData.m_arrLocations, arrLocations);
    const std::vector<Event> arrPrompts = m_host.EventsOf("choice");
    ASSERT_EQ(arrPrompts.size(), c.m_nPrompts);
    const char* NAMES[] = {"gone1", "gone2", "gone3"};
    for (std::size_t i = 0; i < arrPrompts.size(); ++i) {
        EXPECT_EQ(arrPrompts[i].m_strText, " \"" + m_tree.Path(NAMES[i]) + "\" not found.");
        EXPECT_EQ(arrPrompts[i].m_strTitle, "Warning");
        EXPECT_EQ(arrPrompts[i].m_nIcon, IDI_BOX_EXCLAMATION);
        // Only the last three of the five buttons are enabled, labelled Cancel, Skip and Skip all.
        EXPECT_EQ(arrPrompts[i].m_buttons.m_arrEnabled,
                  (std::array<bool, 5>{false, false, true, true, true}));
        EXPECT_EQ(arrPrompts[i].m_buttons.m_arrLabels,
                  (std::array<std::string, 5>{"", "", "Cancel", "Skip", "Skip all"}));
    }
    EXPECT_EQ(m_pWorker->m_nLastAnswer, c.m_nLastAnswer);
    EXPECT_EQ(m_host.Events().back().m_strKind, "refresh");
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingLocations,
                         testing::Values(MissingCase{{ANSWER_NO, ANSWER_NO, ANSWER_NO}, 3, ANSWER_NO},
                                         MissingCase{{ANSWER_NO_ALL}, 1, ANSWER_NO_ALL},
                                         MissingCase{{ANSWER_NO, ANSWER_NO_ALL}, 2, ANSWER_NO_ALL},
                                         MissingCase{{ANSWER_CANCEL}, 1, ANSWER_CANCEL},
                                         MissingCase{{ANSWER_NO, ANSWER_CANCEL}, 2, ANSWER_CANCEL}));

TEST_F(ScanTest, NoLocationsWalkNothingAndReportAtOnce) {
    Search({});
    std::vector<std::string> arrKinds;
    for (const Event& event : m_host.Events()) {
        arrKinds.push_back(event.m_strKind + " " + std::to_string(event.m_nMessage));
    }
    // With no location, nothing is walked and no progress per file is posted: one send, two posts
    // and the refresh, in that order.
    EXPECT_EQ(arrKinds, (std::vector<std::string>{"send 10096", "post 10098", "post 10070", "refresh 0"}));
}

TEST_F(ScanTest, AStopMidWalkKeepsTheRowsSoFarAndSkipsTheMissingLocationPass) {
    for (int i = 0; i < 20; ++i) {
        m_tree.AddFile("f" + std::to_string(i));
    }
    m_appData.m_arrLocations = {m_tree.Root(), m_tree.Path("missing")};
    m_pWorker = std::make_unique<CScanEntriesThread>(&m_appData, SearchCriteria{});

    // The host stops the worker at the third file; the missing location after the root is then
    // never prompted for.
    m_host.RunStoppingAt(*m_pWorker, 3);

    EXPECT_EQ(m_appData.m_results.RowCount(), 3);
    EXPECT_EQ(m_appData.m_nFoundCount, 3);
    EXPECT_EQ(m_pWorker->ProcessedCount(), 3);
    EXPECT_TRUE(m_host.EventsOf("choice").empty());
    const std::vector<Event> arrPosts = m_host.EventsOf("post");
    // A stop skips the final progress post that a complete run makes before done, so there are
    // three progress posts and then done.
    ASSERT_EQ(arrPosts.size(), 4u) << "three progress notices, no final one, then done";
    EXPECT_EQ(arrPosts.back().m_nMessage, WM_WORKER_DONE);
    EXPECT_EQ(m_host.Events().back().m_strKind, "refresh");
}

TEST_F(ScanTest, APausedWorkerExaminesNothingUntilResumed) {
    m_tree.AddFile("one.txt");
    m_tree.AddFile("two.txt");
    m_appData.m_arrLocations = {m_tree.Root()};
    m_pWorker = std::make_unique<CScanEntriesThread>(&m_appData, SearchCriteria{});
    // The worker is paused before it starts. After 100 ms it must have examined nothing and not
    // refreshed; Resume then lets it finish both files.
    m_pWorker->Pause();

    m_pWorker->Start(&m_host);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(m_pWorker->ProcessedCount(), 0);
    EXPECT_TRUE(m_host.EventsOf("refresh").empty());
    m_pWorker->Resume();
    m_pWorker->Join();

    EXPECT_EQ(m_pWorker->ProcessedCount(), 2);
    EXPECT_EQ(m_appData.m_results.RowCount(), 2);
}

TEST_F(ScanTest, ALocationAddedAfterTheWorkerIsMadeIsNotWalked) {
    m_tree.AddFile("first/a.txt");
    m_tree.AddFile("added/b.txt");
    m_appData.m_arrLocations = {m_tree.Path("first")};
    m_pWorker = std::make_unique<CScanEntriesThread>(&m_appData, SearchCriteria{});
    // The worker took its locations when it was made, so this added location is never walked.
    m_appData.m_arrLocations.push_back(m_tree.Path("added"));

    m_pWorker->Start(&m_host);
    m_pWorker->Join();

    EXPECT_EQ(Paths(), std::vector<std::string>{m_tree.Path("first/a.txt")});
}

// Has the calling thread, and the threads it starts while this lives, reach files as user nobody, so
// that a folder without access cannot be read even when the tests run as root.
class AccessAsNobody final {
public:
    AccessAsNobody() {
        if (geteuid() == 0) {
            setfsuid(NOBODY);
            // setfsuid reports no error and returns the previous id. The second call therefore
            // returns NOBODY only if the first call took effect. A user who is not root already
            // cannot read a folder with no access.
            m_bSwitched = setfsuid(NOBODY) == static_cast<int>(NOBODY);
        }
    }
    AccessAsNobody(const AccessAsNobody&) = delete;
    AccessAsNobody& operator=(const AccessAsNobody&) = delete;
    ~AccessAsNobody() {
        if (m_bSwitched) {
            // The root file-system id is restored only if the switch happened.
            setfsuid(0);
        }
    }
    // Whether a folder without access is unreadable here.
    bool Holds() const { return m_bSwitched || geteuid() != 0; }

private:
    static constexpr uid_t NOBODY = 65534;
    bool m_bSwitched = false;
};

// The threads of this process that read ahead.
std::size_t ReadAheadThreadCount() {
    std::size_t nCount = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string strName;
        std::getline(comm, strName);
        nCount += strName == FolderReadAhead::THREAD_NAME ? 1 : 0;
    }
    return nCount;
}

struct ReadAheadCase {
    const char* m_pszCase;
    bool m_bFollowLinks;
    bool m_bOneFileSystem;
    std::vector<std::string> m_arrExcludedNames;

    // Only these three fields are copied onto default options, so the read-ahead settings stay at
    // their defaults until ReadingAhead or WithoutReadAhead changes them.
    WalkOptions Options() const {
        WalkOptions options;
        options.m_bFollowLinks = m_bFollowLinks;
        options.m_bOneFileSystem = m_bOneFileSystem;
        options.m_arrExcludedNames = m_arrExcludedNames;
        return options;
    }
};

class ReadAheadTest : public ScanTest, public testing::WithParamInterface<ReadAheadCase> {
protected:
    // Nested folders, a wide folder that fills the read-ahead's window, links to a file, to a folder and
    // back up the tree, and a folder nobody may read, under data/.
    void AddMixedTree() {
        // The root is opened to everyone so that a walk running as nobody can enter the tree at
        // all.
        chmod(m_tree.Root().c_str(), 0755);
        m_tree.AddFile("data/a/b/c/d/e/deep.txt", 1);
        m_tree.AddFile("data/a/b/c/f1.txt", 2);
        m_tree.AddFile("data/a/b/f2", 3);
        m_tree.AddFile("data/a/b2/f3.txt", 4);
        // Forty sibling folders, each with one file, make the wide folder.
        for (int i = 0; i < 40; ++i) {
            m_tree.AddFile("data/wide/s" + std::to_string(i) + "/x" + std::to_string(i) + ".txt", 5);
        }
        m_tree.AddFolder("data/links");
        m_tree.AddLink("data/links/to-file", "../a/b/f2");
        m_tree.AddLink("data/links/to-folder", "../a");
        m_tree.AddLink("data/links/up", "..");
        m_tree.AddFile("data/locked/inside/hidden.txt", 6);
        // The locked folder loses all access only after its file has been added inside it.
        chmod(m_tree.Path("data/locked").c_str(), 0);
    }

    struct Walk {
        std::vector<std::string> m_arrRows;
        std::vector<std::string> m_arrFailures;
    };

    // Each walk gets its own application data and host, so the two walks never see each other's
    // rows. Failures are kept as text plus message number, so both their order and their content
    // are compared.
    Walk SearchData(const WalkOptions& options) const {
        CAppData appData;
        CRecordingWorkerHost host;
        RunSearch(appData, host, {m_tree.Path("data")}, {}, options);
        Walk walk{RowPaths(appData), {}};
        for (const Event& event : host.EventsOf("failure")) {
            walk.m_arrFailures.push_back(event.m_strText + " " + std::to_string(event.m_nMessage));
        }
        return walk;
    }
};

TEST_P(ReadAheadTest, ListsTheRowsAndFailuresOfTheWalkWithoutItInTheSameOrder) {
    AddMixedTree();
    // The switch to nobody happens after the tree is built and holds for both walks, so
    // data/locked fails to open in each.
    const AccessAsNobody nobody;
    ASSERT_TRUE(nobody.Holds());

    const Walk alone = SearchData(WithoutReadAhead(GetParam().Options()));
    const Walk ahead = SearchData(ReadingAhead(GetParam().Options()));
    // Access is restored right after both walks, before any ASSERT below could return from the
    // test.
    chmod(m_tree.Path("data/locked").c_str(), 0755);

    EXPECT_EQ(ahead.m_arrRows, alone.m_arrRows);
    EXPECT_EQ(ahead.m_arrFailures, alone.m_arrFailures);
    // At least 25 rows, and exactly one failure naming data/locked/, must come out of the walk
    // alone, so the comparison is not of two empty walks.
    EXPECT_GE(alone.m_arrRows.size(), 25u);
    ASSERT_EQ(alone.m_arrFailures.size(), 1u);
    EXPECT_NE(alone.m_arrFailures[0].find("/data/locked/"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Options, ReadAheadTest,
                         testing::Values(ReadAheadCase{"Default", false, false, {}},
                                         ReadAheadCase{"FollowingLinks", true, false, {}},
                                         ReadAheadCase{"OneFileSystem", false, true, {}},
                                         ReadAheadCase{"Excluding", false, false, {"b", "s1*"}}),
                         CaseName());

TEST_F(ScanTest, AStopMidWalkEndsTheReadAheadThreadsWithTheWalk) {
    for (int i = 0; i < 200; ++i) {
        m_tree.AddFile("d" + std::to_string(i) + "/e/f.txt");
    }
    m_appData.m_arrLocations = {m_tree.Root()};
    m_pWorker = std::make_unique<CScanEntriesThread>(&m_appData, SearchCriteria{}, ReadingAhead({}));
    // A notice follows every file. At the 20th progress post, the callback counts the read-ahead
    // threads and then stops the worker.
    m_pWorker->SetProgressInterval(std::chrono::milliseconds(0));
    std::size_t nReadingAtStop = 0;
    int nNotices = 0;
    m_host.m_onMessage = [&](int nMessage) {
        if (nMessage == WM_WORKER_PROGRESS && ++nNotices == 20) {
            nReadingAtStop = ReadAheadThreadCount();
            m_pWorker->Stop();
        }
    };

    m_pWorker->Start(&m_host);
    m_pWorker->Join();

    EXPECT_EQ(m_appData.m_results.RowCount(), 20);
    // All the default read-ahead threads were running at the stop, and none outlive the Join.
    EXPECT_EQ(nReadingAtStop, FolderReadAhead::DEFAULT_THREADS);
    EXPECT_EQ(ReadAheadThreadCount(), 0u);
}

TEST_F(ScanTest, TheReadAheadEndsBeforeTheLimitWarningWaitsForItsAnswer) {
    for (int i = 0; i < 200; ++i) {
        m_tree.AddFile("d" + std::to_string(i) + "/e/f.txt");
    }
    m_appData.m_arrLocations = {m_tree.Root()};
    m_pWorker = std::make_unique<CScanEntriesThread>(&m_appData, SearchCriteria{}, ReadingAhead({}));
    // With a limit of 20, the 21st match triggers the warning. The callback samples the thread
    // count when the notice is shown, and there must be exactly one notice with no read-ahead
    // thread left.
    m_pWorker->SetResultLimit(20);
    std::vector<std::size_t> arrReadingAtWarning;
    m_host.m_onNotice = [&arrReadingAtWarning] { arrReadingAtWarning.push_back(ReadAheadThreadCount()); };

    m_pWorker->Start(&m_host);
    m_pWorker->Join();

    EXPECT_EQ(m_appData.m_results.RowCount(), 20);
    EXPECT_EQ(arrReadingAtWarning, std::vector<std::size_t>{0});
}

// Searches the location with the default options and a progress notice after every file; the most
// read-ahead threads seen at a notice.
std::size_t MostReadingAhead(const std::string& strLocation, CAppData& appData) {
    std::size_t nMostReading = 0;
    CRecordingWorkerHost host;
    host.m_onMessage = [&nMostReading](int nMessage) {
        if (nMessage == WM_WORKER_PROGRESS) {
            nMostReading = std::max(nMostReading, ReadAheadThreadCount());
        }
    };
    // bNoticePerFile is passed, so every file gives one sample of the thread count.
    RunSearch(appData, host, {strLocation}, {}, {}, true);
    return nMostReading;
}

TEST_F(ScanTest, ATreeReadFromTheDiskStartsTheReadAhead) {
    MountedExt4 mounted(m_tree, "ext4");
    if (!mounted.Failure().empty()) {
        GTEST_SKIP() << mounted.Failure();
    }
    for (int i = 0; i < 300; ++i) {
        m_tree.AddFile("ext4/d" + std::to_string(i) + "/e/f.txt");
    }
    // The 300 folders are written and the file system is remounted, so the search meets a tree
    // read from the disk, where the read-ahead must reach its default thread count.
    ASSERT_TRUE(mounted.Remount());

    EXPECT_EQ(MostReadingAhead(m_tree.Path("ext4"), m_appData), FolderReadAhead::DEFAULT_THREADS);
    EXPECT_EQ(m_appData.m_results.RowCount(), 300);
}

TEST_F(ScanTest, ATreeInMemoryLeavesTheReadAheadResting) {
    const MountedTmpfs mounted(m_tree.Path("tmpfs"));
    if (!mounted.Failure().empty()) {
        GTEST_SKIP() << mounted.Failure();
    }
    for (int i = 0; i < 300; ++i) {
        m_tree.AddFile("tmpfs/d" + std::to_string(i) + "/e/f.txt");
    }

    // On tmpfs, no read-ahead thread may appear at any notice, yet all 300 files are still listed.
    EXPECT_EQ(MostReadingAhead(m_tree.Path("tmpfs"), m_appData), 0u);
    EXPECT_EQ(m_appData.m_results.RowCount(), 300);
}

} // namespace
