#pragma once

#include "engine/CResultPathIndex.h"
#include "engine/CWorkerThread.h"
#include "engine/MatchFile.h"
#include "engine/SearchCriteria.h"
#include "platform/DirectoryListing.h"
#include "platform/ParallelStatusReader.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The search: walks every location depth-first, appends the files that match the criteria to the result
// table, stops at RESULT_LIMIT rows, then tells about locations that no longer exist.
class CScanEntriesThread final : public CWorkerThread {
public:
    static constexpr std::int32_t RESULT_LIMIT = 100000;

    // Copies the criteria and the locations now, on the creating thread: "Add" stays usable during a
    // search, so the walk must not read the live list.
    CScanEntriesThread(CAppData* pAppData, const SearchCriteria& criteria);
    ~CScanEntriesThread() override;

    // Files examined and matching files met so far; read by the progress window while the walk runs.
    std::int32_t ProcessedCount() const { return m_nProcessed.load(std::memory_order_relaxed); }
    std::int32_t FoundCount() const { return m_nFound.load(std::memory_order_relaxed); }

    // The remembered answer of the missing-location prompt; -1 while nobody has been asked.
    std::int32_t m_nLastAnswer = -1;

private:
    // One folder of the walk: its listing, its text ending with "/", that text's hash, and the status
    // requests of the listing's current batch.
    struct Folder {
        DirectoryListing m_listing;
        std::string m_strText;
        CResultPathIndex::PathHash m_hash = 0;
        std::vector<ParallelStatusReader::Request> m_arrStatuses;
    };

    void Run() override;
    // Walks the folder at strPath and its sub-folders; passes over what is no folder or cannot be listed.
    void WalkFolder(const std::string& strPath);
    void WalkOpenFolder(Folder& folder);
    // Walks sub-folder pszName of parent, once the status requests of the parent's batch are done.
    void EnterFolder(Folder& parent, const char* pszName);
    // An entry the listing could not class, or a link: its status tells folder from file.
    void ExamineEntry(Folder& folder, std::string_view name);
    // Starts reading the status of the batch's listed files whose names pass the type test: the others
    // cannot match, so a search by type spares most status calls.
    void StartFileStatuses(Folder& folder, const std::vector<DirectoryListing::Entry>& arrEntries);
    // Examines the batch's entries in order; false when the walk is over.
    bool WalkBatch(Folder& folder, const std::vector<DirectoryListing::Entry>& arrEntries);
    void ExamineListedFile(Folder& folder, std::string_view name, std::size_t& nNextStatus);
    // pStatus is null for a file whose name fails the type test: it is counted but cannot match.
    void ExamineFile(const Folder& folder, std::string_view name, const EntryStatus* pStatus);
    void AcceptFile(const Folder& folder, std::string_view name, const EntryStatus& status,
                    CResultPathIndex::PathHash hash, MatchDetails& details);
    void AskAboutMissingLocations();
    bool WalkIsOver() { return m_bLimitReached || ShouldStop(); }

    SearchCriteria m_criteria;
    std::vector<std::string> m_arrLocations;
    // The paths of one walk never repeat, so the duplicate test needs the index only once a second
    // location starts, or when the table held rows before the search.
    std::optional<CResultPathIndex> m_paths;
    // Lives while the walk runs: its helper thread is not wanted during the prompts.
    std::optional<ParallelStatusReader> m_statusReader;
    std::atomic<std::int32_t> m_nProcessed = 0;
    std::atomic<std::int32_t> m_nFound = 0;
    bool m_bLimitReached = false;
    // Folders on the path from the location down to the one being walked, to refuse a link loop.
    std::vector<FileIdentity> m_arrOpenFolders;
};
