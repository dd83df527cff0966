#pragma once

#include "engine/CResultPathIndex.h"
#include "engine/CWorkerThread.h"
#include "engine/FileStamp.h"
#include "engine/MatchFile.h"
#include "engine/SearchCriteria.h"
#include "engine/WalkOptions.h"
#include "platform/DirectoryListing.h"
#include "platform/FolderIdentity.h"
#include "platform/FolderReadAhead.h"
#include "platform/ParallelStatusReader.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// The search: walks every location depth-first, appends the files that match the criteria to the result
// table, stops at the result limit (RESULT_LIMIT rows unless set otherwise), then tells about locations
// that no longer exist. A link found below
// a location is listed as itself and never entered, unless the options say to follow links. Holds at
// most a budget of folders open however deep the tree; one path text grows and shrinks with the walk.
class CScanEntriesThread final : public CWorkerThread {
public:
    // The window's viewing limit.
    static constexpr std::int32_t RESULT_LIMIT = 100000;
    static constexpr std::int32_t NO_RESULT_LIMIT = std::numeric_limits<std::int32_t>::max();

    // Copies the criteria and the locations now, on the creating thread: "Add" stays usable during a
    // search, so the walk must not read the live list.
    CScanEntriesThread(CAppData* pAppData, const SearchCriteria& criteria, WalkOptions options = {});
    ~CScanEntriesThread() override;

    // Before Start: the most rows the search appends, and how their dates are written.
    void SetResultLimit(std::int32_t nLimit) { m_nResultLimit = nLimit; }
    void SetDateStyle(DateStyle nStyle) { m_nDateStyle = nStyle; }
    // Before Start: the rows are wanted for their folder and name only. Where the criteria need no size
    // or date either, files are then listed from their folder's listing without reading their status,
    // as find lists names; such rows carry no size, date or identity, so nothing is deleted through them.
    void SetNamesOnly(bool bNamesOnly) { m_bNamesOnly = bNamesOnly; }
    // Before Start: every file is given to the host as it is found and nothing reads the table after the
    // search. With a single location, which cannot meet a file twice, the rows are then not kept.
    void SetStreamOnly(bool bStreamOnly) { m_bStreamOnly = bStreamOnly; }

    // Files examined and matching files met so far; read by the progress window while the walk runs.
    std::int32_t ProcessedCount() const { return m_nProcessed.load(std::memory_order_relaxed); }
    std::int32_t FoundCount() const { return m_nFound.load(std::memory_order_relaxed); }
    // Once the worker has ended: whether the walk ran to its end, every location existed, every folder
    // below them could be read, and the result limit was not reached.
    bool SearchedEverything() const;

    // The remembered answer of the missing-location prompt; -1 while nobody has been asked.
    std::int32_t m_nLastAnswer = -1;

private:
    // One folder on the path from the location to the folder being walked.
    struct Level {
        // Its entries; the descriptor is closed while the budget needs it for a deeper folder.
        DirectoryListing m_listing;
        FolderIdentity m_identity;
        // The length of the path text up to this folder's "/".
        std::size_t m_nPathLength = 0;
        // How much of the path text the walk reached following links: its location, or with links
        // followed, the folder reached through the last link. A deletion follows links there only.
        std::uint32_t m_nAnchorLength = 0;
        CResultPathIndex::PathHash m_hash = 0;
        // Reached through a link, so opened again through it.
        bool m_bThroughLink = false;
        // A failure to read in this folder was reported; one report a folder is enough.
        bool m_bReported = false;
        // The next entry to walk, and the end of the batch whose statuses are being read.
        std::size_t m_nNext = 0;
        std::size_t m_nBatchEnd = 0;
        std::vector<ParallelStatusReader::Request> m_arrStatuses;
        std::size_t m_nNextStatus = 0;
        // The next entry the read-ahead has not been told of.
        std::size_t m_nNextAhead = 0;
    };

    void Run() override;
    // Walks the folder at strLocation and its sub-folders; passes over what is no folder or cannot be
    // listed, telling the host why where the location exists.
    void WalkLocation(const std::string& strLocation);
    void WalkLevels();
    void WalkEntry(std::size_t nLevel, const DirectoryListing::Entry& entry);
    // Whether an entry of this kind is examined as a file from its listed status: a link is, unless
    // links are followed.
    bool IsListedAsFile(DirectoryListing::Hint nHint) const;
    // Walks sub-folder pszName of level nParent, once the status requests of the parent's batch are done.
    void EnterFolder(std::size_t nParent, const char* pszName, bool bThroughLink);
    // Makes the folder just opened below the deepest level (pszName, or the location when null) the
    // deepest; false, with it closed again, when it is not to be walked.
    bool PushLevel(const char* pszName);
    // Takes the folder just opened at level nLevel into the walk; false when it is not to be walked.
    bool AdmitFolder(std::size_t nLevel, const char* pszName);
    void LeaveLevel();
    // Closes the open folders nearest the location, below nKeep, until one more may be opened.
    void MakeRoomForOneMore(std::size_t nKeep);
    // Opens level nLevel's folder again, and those between it and its nearest open ancestor, each checked
    // to be the folder walked before; false, with the rest of them skipped, when one is not.
    bool ReopenLevel(std::size_t nLevel);
    // An entry the listing could not class, or a link to follow: its status tells folder from file.
    void ExamineEntry(std::size_t nLevel, std::string_view name);
    // Starts reading the status of the next batch's files whose names pass the type test: the others
    // cannot match, so a search by type spares most status calls.
    void StartBatch(Level& level);
    void ExamineListedFile(Level& level, std::string_view name);
    // pStatus is null for a file whose name fails the type test: it is counted but cannot match.
    void ExamineFile(const Level& level, std::string_view name, const EntryStatus* pStatus);
    void AcceptFile(const Level& level, std::string_view name, const EntryStatus& status,
                    CResultPathIndex::PathHash hash, MatchDetails& details);
    // A name the options exclude: neither listed nor entered.
    bool IsExcluded(std::string_view name) const;
    // Tells the host that the folder strFolder (a text ending with "/") could not be read.
    void ReportUnreadFolder(const std::string& strFolder, int nCause);
    // The same for a failure met while walking the level, once per level; a file gone since its folder
    // was listed is no failure.
    void ReportEntryFailure(Level& level, int nCause);
    void AskAboutMissingLocations();
    // Tells the read-ahead of the next sub-folders the walk will enter, those of the deepest folders first.
    void FeedReadAhead();
    bool WalkIsOver() { return m_bLimitReached || ShouldStop(); }
    bool ListsNamesOnly() const;
    bool KeepsRows() const { return !m_bStreamOnly || m_arrLocations.size() > 1; }

    SearchCriteria m_criteria;
    WalkOptions m_options;
    std::int32_t m_nResultLimit = RESULT_LIMIT;
    DateStyle m_nDateStyle = DateStyle::WINDOW;
    bool m_bNamesOnly = false;
    bool m_bStreamOnly = false;
    std::vector<std::string> m_arrLocations;
    // The paths of one walk never repeat, so the duplicate test needs the index only once a second
    // location starts, or when the table held rows before the search.
    std::optional<CResultPathIndex> m_paths;
    // Lives while the walk runs: its helper thread is not wanted during the prompts.
    std::optional<ParallelStatusReader> m_statusReader;
    // Lives while the walk runs, when the options ask for it.
    std::optional<FolderReadAhead> m_readAhead;
    std::atomic<std::int32_t> m_nProcessed = 0;
    std::atomic<std::int32_t> m_nFound = 0;
    bool m_bLimitReached = false;
    bool m_bWalkStopped = false;
    std::int32_t m_nUnreadFolders = 0;
    std::int32_t m_nMissingLocations = 0;

    // The folders from the location down to the one being walked: the first m_nDepth of m_arrLevels,
    // which keeps deeper ones for their storage. A deque, so that a new level moves none.
    std::deque<Level> m_arrLevels;
    std::size_t m_nDepth = 0;
    // The folder text of the deepest level, ending with "/".
    std::string m_strPath;
    // What the levels read their listings through.
    std::vector<std::byte> m_arrListingScratch;
    std::size_t m_nOpenFolders = 0;
    std::size_t m_nFolderBudget = 0;
    // No level above this one is open, the location apart.
    std::size_t m_nEvictFrom = 1;
    // The folders on the current path, so that a loop is never walked; with links followed, every folder
    // walked in this search, so that none is walked twice.
    std::unordered_set<FolderIdentity> m_setWalked;
};
