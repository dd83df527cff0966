#pragma once

#include "engine/CResultPathIndex.h"
#include "engine/CWorkerThread.h"
#include "engine/MatchFile.h"
#include "engine/SearchCriteria.h"
#include "platform/DirectoryListing.h"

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

    // Walks the folder at strPath and its sub-folders; passes over what is no folder or cannot be listed.
    void WalkFolder(const std::string& strPath);

    // Least time between two progress notices during the walk (50 ms unless set before Start).
    void SetProgressInterval(std::chrono::milliseconds interval) { m_progressInterval = interval; }

    // Files examined and matching files met so far; read by the progress window while the walk runs.
    std::int32_t ProcessedCount() const { return m_nProcessed.load(std::memory_order_relaxed); }
    std::int32_t FoundCount() const { return m_nFound.load(std::memory_order_relaxed); }

    // The remembered answer of the missing-location prompt; -1 while nobody has been asked.
    std::int32_t m_nLastAnswer = -1;

private:
    // One folder of the walk: its listing, its text ending with "/" and that text's hash.
    struct Folder {
        DirectoryListing m_listing;
        std::string m_strText;
        CResultPathIndex::PathHash m_hash = 0;
    };

    void Run() override;
    void WalkOpenFolder(Folder& folder);
    void EnterFolder(const Folder& parent, const char* pszName);
    // An entry the listing could not class, or a link: its status tells folder from file.
    void ExamineEntry(const Folder& folder, std::string_view name);
    // pKnown is the file's status when already read; otherwise it is read only if the name passes the
    // type test, which spares a system call for most files of a search by type.
    void ExamineFile(const Folder& folder, std::string_view name, const EntryStatus* pKnown);
    void AcceptFile(const Folder& folder, std::string_view name, const EntryStatus& status,
                    CResultPathIndex::PathHash hash, MatchDetails& details);
    void AskAboutMissingLocations();
    void PostProgressWhenDue();
    bool WalkIsOver() { return m_bLimitReached || ShouldStop(); }

    SearchCriteria m_criteria;
    std::vector<std::string> m_arrLocations;
    // The paths of one walk never repeat, so the duplicate test needs the index only once a second
    // location starts, or when the table held rows before the search.
    std::optional<CResultPathIndex> m_paths;
    std::atomic<std::int32_t> m_nProcessed = 0;
    std::atomic<std::int32_t> m_nFound = 0;
    bool m_bLimitReached = false;
    // Folders on the path from the location down to the one being walked, to refuse a link loop.
    std::vector<FileIdentity> m_arrOpenFolders;
    // The progress window shows counts at most this old; a notice per file would cost more than the walk.
    std::chrono::milliseconds m_progressInterval{50};
    std::chrono::steady_clock::time_point m_tNextProgress;
};
