/*
 * Walks each location depth-first without recursion. m_arrLevels holds one Level per folder on the
 * current path, and m_strPath gains a name and "/" when a folder is entered and is cut back when
 * it is left. WalkLevels takes the deepest level's next entry: a file goes through ExamineFile and
 * AcceptFile to the host and the table, and a folder goes through EnterFolder, PushLevel and
 * AdmitFolder. ParallelStatusReader reads a batch of file statuses ahead, which are collected in
 * entry order, and FolderReadAhead is told of sub-folders to come. When the open-folder budget is
 * reached, folders near the location are closed, and ReopenLevel later reopens them and checks
 * each one's identity.
 */
#include "engine/CScanEntriesThread.h"

#include "app/PromptCodes.h"
#include "engine/FailureReason.h"
#include "engine/FileStamp.h"
#include "engine/WorkerMessages.h"
#include "engine/WorkerPrompts.h"
#include "platform/OpenFolderBudget.h"
#include "platform/PathProbe.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fnmatch.h>

namespace {

std::string FolderText(const std::string& strPath) {
    // A location may or may not end with "/"; the path text always does, so names can be appended
    // to it.
    return strPath.ends_with('/') ? strPath : strPath + '/';
}

std::string LimitWarningText() {
    char szText[256];
    std::snprintf(
        szText, sizeof szText,
        "The number of found files exceeds the %d limit.\nTo ensure normal viewing, the results will be "
        "truncated.\nIf necessary, please set new search criteria.",
        CScanEntriesThread::RESULT_LIMIT);
    return szText;
}

bool IsDotOrDotDot(std::string_view name) {
    return name == "." || name == "..";
}

// An entry gone, or turned into another kind, since its folder was listed: nothing the search missed.
bool ChangedSinceListed(int nError) {
    // Errors of this kind are passed over silently by ReportEntryFailure and EnterFolder.
    return nError == ENOENT || nError == ENOTDIR || nError == ELOOP;
}

} // namespace

CScanEntriesThread::CScanEntriesThread(CAppData* pAppData, const SearchCriteria& criteria,
                                       WalkOptions options)
    : CWorkerThread(pAppData), m_criteria(criteria), m_options(options),
      m_arrLocations(pAppData->m_arrLocations) {}

CScanEntriesThread::~CScanEntriesThread() {
    Join();
}

bool CScanEntriesThread::SearchedEverything() const {
    // Missing locations are counted only by AskAboutMissingLocations, which runs only when the
    // walk was not stopped.
    return !m_bWalkStopped && !m_bLimitReached && m_nUnreadFolders == 0 && m_nMissingLocations == 0;
}

void CScanEntriesThread::Run() {
    m_pHost->SendWorkerMessage(WM_WORKER_STARTED);
    StartProgressClock();
    // Read once per search; MakeRoomForOneMore compares the open count against it.
    m_nFolderBudget = OpenFolderBudget();
    m_statusReader.emplace();
    if (m_options.m_nReadAheadThreads > 0) {
        m_readAhead.emplace(m_options.m_nReadAheadThreads, m_options.m_bOneFileSystem,
                            m_options.m_bReadAheadAlways);
    }
    for (const std::string& strLocation : m_arrLocations) {
        if (WalkIsOver()) {
            break;
        }
        // For the first location, with an empty table, no path can repeat, so the index is built
        // just before the second location, or before the first when the table already held rows.
        // Built at that moment, it includes the rows this search has appended so far.
        if (!m_paths && (&strLocation != &m_arrLocations.front() || m_pAppData->m_results.RowCount() > 0)) {
            m_paths.emplace(*m_pAppData);
        }
        WalkLocation(strLocation);
    }
    // Both helpers go before the prompts and the done message, so none of their threads runs while
    // the host waits for an answer.
    m_readAhead.reset();
    m_statusReader.reset();
    // Read after the walk, so a stop requested during the last location counts too, and the
    // missing-location prompts are then skipped.
    m_bWalkStopped = IsStopRequested();
    if (!m_bWalkStopped) {
        m_pHost->PostWorkerMessage(WM_WORKER_PROGRESS);
        AskAboutMissingLocations();
    }
    m_pHost->PostWorkerMessage(WM_WORKER_DONE);
    ReturnToIdle();
    m_pHost->RefreshResults();
}

void CScanEntriesThread::WalkLocation(const std::string& strLocation) {
    m_strPath = FolderText(strLocation);
    // Level 0 is reused for every location; deeper levels stay in the deque for their storage.
    if (m_arrLevels.empty()) {
        m_arrLevels.emplace_back();
    }
    Level& root = m_arrLevels.front();
    // When the location does not exist, nothing is said here; AskAboutMissingLocations asks about
    // it after the walk.
    if (!root.m_listing.OpenPath(strLocation)) {
        // A location that is gone is told about after the walk.
        if (PathExists(strLocation)) {
            ReportUnreadFolder(m_strPath, root.m_listing.Error());
        }
        return;
    }
    // PushLevel counts the root as the one open folder; eviction starts at level 1, so the
    // location itself is never closed for the budget.
    m_nOpenFolders = 0;
    m_nEvictFrom = 1;
    if (m_readAhead) {
        m_readAhead->BeginLocation(root.m_listing);
    }
    if (PushLevel(nullptr)) {
        WalkLevels();
    }
}

bool CScanEntriesThread::PushLevel(const char* pszName) {
    // Counted first, so that on rejection the count and the depth are undone together with the
    // close.
    ++m_nOpenFolders;
    ++m_nDepth;
    if (!AdmitFolder(m_nDepth - 1, pszName)) {
        m_arrLevels[m_nDepth - 1].m_listing.Close();
        --m_nOpenFolders;
        --m_nDepth;
        return false;
    }
    return true;
}

bool CScanEntriesThread::AdmitFolder(std::size_t nLevel, const char* pszName) {
    Level& level = m_arrLevels[nLevel];
    // A folder whose identity cannot be read is not walked, and nothing is reported.
    const std::optional<FolderIdentity> identity = level.m_listing.ReadIdentity();
    if (!identity) {
        return false;
    }
    // Level 0 is exempt because its own identity is only being recorded now.
    if (nLevel > 0 && m_options.m_bOneFileSystem &&
        identity->m_nDevice != m_arrLevels[0].m_identity.m_nDevice) {
        return false;
    }
    // A folder already on the path is a loop; with links followed, one walked before is walked no more.
    if (!m_setWalked.insert(*identity).second) {
        return false;
    }
    const Level* pParent = nLevel == 0 ? nullptr : &m_arrLevels[nLevel - 1];
    if (pParent != nullptr) {
        // The child's name is appended only after every rejection test, so a rejected folder
        // leaves the path text unchanged.
        m_strPath.append(pszName).push_back('/');
    }
    level.m_identity = *identity;
    level.m_nPathLength = m_strPath.size();
    // E.g. location "/data/", then "a/", then "b/" reached through a link: levels 0 and 1 get
    // anchor 6, level 2 gets 10 (the length of "/data/a/b/"), and its sub-folders inherit 10.
    level.m_nAnchorLength = pParent == nullptr || level.m_bThroughLink
                                ? static_cast<std::uint32_t>(m_strPath.size())
                                : pParent->m_nAnchorLength;
    level.m_hash = pParent == nullptr ? CResultPathIndex::HashFolder(m_strPath)
                                      : CResultPathIndex::HashChildFolder(pParent->m_hash, pszName);
    // This storage may still hold another folder's state from earlier in the walk, so every
    // per-folder field is reset.
    level.m_bReported = false;
    level.m_nNext = 0;
    level.m_nBatchEnd = 0;
    level.m_arrStatuses.clear();
    level.m_nNextStatus = 0;
    level.m_nNextAhead = 0;
    // A listing error does not reject the folder: it is still walked and the error is reported
    // once for it.
    if (!level.m_listing.ReadEntries(m_arrListingScratch)) {
        ReportEntryFailure(level, level.m_listing.Error());
    }
    if (m_readAhead) {
        m_readAhead->NoteFolderRead();
        FeedReadAhead();
    }
    return true;
}

void CScanEntriesThread::WalkLevels() {
    // Each pass leaves a level, reopens an evicted one, or walks one entry; a stop or the limit
    // unwinds the levels one at a time, so each one is closed and its statuses finished.
    while (m_nDepth > 0) {
        if (WalkIsOver()) {
            LeaveLevel();
            continue;
        }
        const std::size_t nLevel = m_nDepth - 1;
        Level& level = m_arrLevels[nLevel];
        // Checked before reopening, so a finished folder that was evicted is never opened again.
        if (level.m_nNext == level.m_listing.Entries().size()) {
            LeaveLevel();
            continue;
        }
        if (!level.m_listing.IsOpen() && !ReopenLevel(nLevel)) {
            // A failed reopen has set the affected levels to their end, so the next passes leave
            // them.
            continue;
        }
        // A new batch starts where the previous one ended; a folder's first entry starts one
        // because both counters are 0.
        if (level.m_nNext == level.m_nBatchEnd) {
            StartBatch(level);
            FeedReadAhead();
        }
        // m_nNext moves on before WalkEntry, so EnterFolder finds the entered entry at m_nNext -
        // 1.
        WalkEntry(nLevel, level.m_listing.Entries()[level.m_nNext++]);
    }
}

void CScanEntriesThread::WalkEntry(std::size_t nLevel, const DirectoryListing::Entry& entry) {
    // Excluded names are dropped before any examination, files and folders alike.
    if (IsDotOrDotDot(entry.m_name) || IsExcluded(entry.m_name)) {
        return;
    }
    if (IsListedAsFile(entry.m_nHint)) {
        ExamineListedFile(m_arrLevels[nLevel], entry.m_name);
    } else if (entry.m_nHint == DirectoryListing::HINT_FOLDER) {
        EnterFolder(nLevel, entry.m_name.data(), false);
    } else {
        ExamineEntry(nLevel, entry.m_name);
    }
}

bool CScanEntriesThread::IsExcluded(std::string_view name) const {
    // Listing names end with a NUL, so the view's data is a C string.
    return std::any_of(
        m_options.m_arrExcludedNames.begin(), m_options.m_arrExcludedNames.end(),
        [&name](const std::string& strPattern) { return fnmatch(strPattern.c_str(), name.data(), 0) == 0; });
}

bool CScanEntriesThread::ListsNamesOnly() const {
    // Names alone suffice only when neither size nor date is among the criteria.
    return m_bNamesOnly && m_criteria.m_nSizeMode == SearchCriteria::SIZE_ANY &&
           m_criteria.m_nDateMode == SearchCriteria::DATE_ANY;
}

void CScanEntriesThread::FeedReadAhead() {
    if (!m_readAhead) {
        return;
    }
    // Read-ahead paths are relative to the location: each level's folder part is the path text
    // between the location's length and that level's length.
    const std::size_t nLocationLength = m_arrLevels.front().m_nPathLength;
    // Goes from the deepest level up, and stops as soon as the read-ahead wants no more.
    for (std::size_t nLevel = m_nDepth; nLevel-- > 0 && m_readAhead->WantsMore();) {
        Level& level = m_arrLevels[nLevel];
        const std::vector<DirectoryListing::Entry>& arrEntries = level.m_listing.Entries();
        const std::string_view folder =
            std::string_view(m_strPath).substr(nLocationLength, level.m_nPathLength - nLocationLength);
        // Never behind the walk, so entries already passed are not requested.
        level.m_nNextAhead = std::max(level.m_nNextAhead, level.m_nNext);
        while (level.m_nNextAhead < arrEntries.size() && m_readAhead->WantsMore()) {
            const std::size_t nIndex = level.m_nNextAhead++;
            const DirectoryListing::Entry& entry = arrEntries[nIndex];
            if (entry.m_nHint == DirectoryListing::HINT_FOLDER && !IsDotOrDotDot(entry.m_name) &&
                !IsExcluded(entry.m_name) && folder.size() + entry.m_name.size() < PATH_MAX) {
                std::string strPath;
                strPath.reserve(folder.size() + entry.m_name.size());
                strPath.append(folder).append(entry.m_name);
                // Identified by the sub-folder's level and its entry index, the same pair
                // EnterFolder passes to Entered.
                m_readAhead->Request(nLevel + 1, nIndex, std::move(strPath));
            }
        }
    }
}

bool CScanEntriesThread::IsListedAsFile(DirectoryListing::Hint nHint) const {
    return nHint == DirectoryListing::HINT_OTHER ||
           (nHint == DirectoryListing::HINT_LINK && !m_options.m_bFollowLinks);
}

void CScanEntriesThread::StartBatch(Level& level) {
    const std::vector<DirectoryListing::Entry>& arrEntries = level.m_listing.Entries();
    // With m_nNext at 0 and fewer than MAX_BATCH_ENTRIES entries, the batch covers the whole
    // listing.
    level.m_nBatchEnd = std::min(arrEntries.size(), level.m_nNext + DirectoryListing::MAX_BATCH_ENTRIES);
    level.m_arrStatuses.clear();
    level.m_nNextStatus = 0;
    // Bare names need no status at all.
    const std::size_t nStatusEnd = ListsNamesOnly() ? level.m_nNext : level.m_nBatchEnd;
    // Requests are made in entry order, only for files that pass the type test and the exclusions;
    // ExamineListedFile relies on this order.
    for (std::size_t i = level.m_nNext; i < nStatusEnd; ++i) {
        const DirectoryListing::Entry& entry = arrEntries[i];
        if (IsListedAsFile(entry.m_nHint) && MatchFileType(m_criteria, entry.m_name) &&
            !IsExcluded(entry.m_name)) {
            // The request keeps the listing's own name pointer, which ExamineListedFile compares
            // by address to pair an entry with its request.
            level.m_arrStatuses.push_back({entry.m_name.data(), false, {}, 0, false});
        }
    }
    m_statusReader->Begin(level.m_listing, level.m_arrStatuses);
}

void CScanEntriesThread::ExamineListedFile(Level& level, std::string_view name) {
    std::vector<ParallelStatusReader::Request>& arrStatuses = level.m_arrStatuses;
    const bool bHasStatus =
        level.m_nNextStatus < arrStatuses.size() && arrStatuses[level.m_nNextStatus].m_pszName == name.data();
    if (!bHasStatus) {
        ExamineFile(level, name, nullptr);
        return;
    }
    ParallelStatusReader::Request& request = arrStatuses[level.m_nNextStatus++];
    // Blocks until the helper has read this request's status.
    m_statusReader->Await(request);
    if (request.m_bRead) {
        ExamineFile(level, name, &request.m_status);
    } else {
        // The file is not counted; the folder is reported once.
        ReportEntryFailure(level, request.m_nError);
    }
}

void CScanEntriesThread::ExamineEntry(std::size_t nLevel, std::string_view name) {
    Level& level = m_arrLevels[nLevel];
    const char* pszName = name.data();
    EntryStatus status;
    // Read without following, so a link is seen as a link; its target is read only when links are
    // followed.
    if (!level.m_listing.ReadStatus(pszName, false, status)) {
        ReportEntryFailure(level, errno);
        return;
    }
    EntryStatus target;
    const bool bLinkToFolder = status.m_nKind == EntryStatus::KIND_LINK && m_options.m_bFollowLinks &&
                               level.m_listing.ReadStatus(pszName, true, target) &&
                               target.m_nKind == EntryStatus::KIND_FOLDER;
    // A link to anything other than a folder, or any link when links are not followed, is examined
    // as a file with the link's own status.
    if (status.m_nKind == EntryStatus::KIND_FOLDER || bLinkToFolder) {
        EnterFolder(nLevel, pszName, bLinkToFolder);
    } else {
        ExamineFile(level, name, &status);
    }
}

void CScanEntriesThread::EnterFolder(std::size_t nParent, const char* pszName, bool bThroughLink) {
    Level& parent = m_arrLevels[nParent];
    // The sub-folder's batches take the reader over.
    m_statusReader->Finish(parent.m_arrStatuses);
    if (m_readAhead) {
        // parent.m_nNext - 1 is the entry being entered, because WalkLevels has already moved past
        // it.
        m_readAhead->Entered(nParent + 1, parent.m_nNext - 1);
    }
    // Makes room before the child is opened, closing only levels nearer the location than the
    // parent, so the parent stays open for OpenChild.
    MakeRoomForOneMore(nParent);
    if (m_nDepth == m_arrLevels.size()) {
        m_arrLevels.emplace_back();
    }
    Level& child = m_arrLevels[m_nDepth];
    if (!child.m_listing.OpenChild(parent.m_listing, pszName, bThroughLink)) {
        // A folder that is gone or changed since it was listed is passed over silently; any other
        // error counts as an unread folder.
        if (!ChangedSinceListed(child.m_listing.Error())) {
            ReportUnreadFolder(m_strPath + pszName + '/', child.m_listing.Error());
        }
        return;
    }
    child.m_bThroughLink = bThroughLink;
    // A rejected folder has already been closed by PushLevel, and the walk goes on in the parent.
    PushLevel(pszName);
}

void CScanEntriesThread::LeaveLevel() {
    Level& level = m_arrLevels[m_nDepth - 1];
    m_statusReader->Finish(level.m_arrStatuses);
    if (level.m_listing.IsOpen()) {
        level.m_listing.Close();
        --m_nOpenFolders;
    }
    if (!m_options.m_bFollowLinks) {
        m_setWalked.erase(level.m_identity);
    }
    --m_nDepth;
    if (m_readAhead) {
        m_readAhead->Left(m_nDepth);
    }
    if (m_nDepth > 0) {
        // Cuts the path back to the parent's "/", then lets the read-ahead move on, since the
        // parent's entries are now the nearest.
        m_strPath.resize(m_arrLevels[m_nDepth - 1].m_nPathLength);
        FeedReadAhead();
    }
}

void CScanEntriesThread::MakeRoomForOneMore(std::size_t nKeep) {
    // Closes levels in order of depth starting at m_nEvictFrom, so those nearest the location go
    // first; once nothing below nKeep is open it returns without making room, and the open count
    // may exceed the budget.
    while (m_nOpenFolders >= m_nFolderBudget) {
        while (m_nEvictFrom < nKeep && !m_arrLevels[m_nEvictFrom].m_listing.IsOpen()) {
            ++m_nEvictFrom;
        }
        if (m_nEvictFrom >= nKeep) {
            return;
        }
        m_arrLevels[m_nEvictFrom].m_listing.Close();
        --m_nOpenFolders;
    }
}

bool CScanEntriesThread::ReopenLevel(std::size_t nLevel) {
    std::size_t nOpen = nLevel;
    // Level 0 is never evicted, since eviction starts at 1, so this loop always stops at an open
    // ancestor.
    while (!m_arrLevels[nOpen].m_listing.IsOpen()) {
        --nOpen;
    }
    for (std::size_t k = nOpen + 1; k <= nLevel; ++k) {
        MakeRoomForOneMore(k - 1);
        Level& level = m_arrLevels[k];
        const Level& parent = m_arrLevels[k - 1];
        // The name is the path text between the parent's length and this level's, without its "/":
        // from "/data/a/" and "/data/a/b/" it takes "b".
        const std::string strName =
            m_strPath.substr(parent.m_nPathLength, level.m_nPathLength - parent.m_nPathLength - 1);
        const bool bOpened =
            level.m_listing.OpenChild(parent.m_listing, strName.c_str(), level.m_bThroughLink);
        if (bOpened) {
            ++m_nOpenFolders;
            // A reopened level is again the shallowest candidate for eviction, so the eviction
            // start moves back to it.
            m_nEvictFrom = std::min(m_nEvictFrom, k);
        }
        if (!bOpened || level.m_listing.ReadIdentity() != level.m_identity) {
            // Moved or replaced since it was entered: its rest, and that of the folders below, is not
            // walked, rather than walked somewhere else.
            ReportUnreadFolder(m_strPath.substr(0, level.m_nPathLength), FAILURE_FOLDER_REPLACED);
            for (std::size_t j = k; j <= nLevel; ++j) {
                // Setting m_nNext to the end of each listing makes WalkLevels leave these levels
                // on its next passes.
                m_arrLevels[j].m_nNext = m_arrLevels[j].m_listing.Entries().size();
            }
            return false;
        }
    }
    return true;
}

void CScanEntriesThread::ReportUnreadFolder(const std::string& strFolder, int nCause) {
    // Any such report makes SearchedEverything false.
    ++m_nUnreadFolders;
    m_pHost->ReportFailure("Folder \"" + strFolder + "\" cannot be read.", nCause);
}

void CScanEntriesThread::ReportEntryFailure(Level& level, int nCause) {
    // Errors of a changed entry are ignored; otherwise a folder is reported only once, so three
    // unreadable files in one folder give one report.
    if (ChangedSinceListed(nCause) || level.m_bReported) {
        return;
    }
    level.m_bReported = true;
    ReportUnreadFolder(m_strPath.substr(0, level.m_nPathLength), nCause);
}

void CScanEntriesThread::ExamineFile(const Level& level, std::string_view name, const EntryStatus* pStatus) {
    // The hash stays 0 while there is no index, and AcceptFile adds it only when an index exists.
    CResultPathIndex::PathHash hash = 0;
    if (m_paths) {
        hash = CResultPathIndex::HashName(level.m_hash, name);
        // A path already in the table, from an earlier location or from rows held before the
        // search, is neither counted nor listed again.
        if (m_paths->Contains(hash, m_strPath, name)) {
            return;
        }
    }
    // Counted whether or not it matches.
    Increment(m_nProcessed);
    MatchDetails details;
    if (pStatus != nullptr) {
        const FileFacts facts{name, pStatus->m_nSize, pStatus->m_ftCreated, pStatus->m_ftWritten,
                              pStatus->m_ftAccessed};
        if (MatchFile(m_criteria, facts, details)) {
            AcceptFile(level, name, *pStatus, hash, details);
        }
    } else if (ListsNamesOnly() && MatchFile(m_criteria, FileFacts{name}, details)) {
        // No stamp was read: the row has no date.
        details.m_tStamp = -1;
        AcceptFile(level, name, EntryStatus{}, hash, details);
    }
    if (!m_bLimitReached) {
        PostProgressWhenDue();
    }
}

void CScanEntriesThread::AcceptFile(const Level& level, std::string_view name, const EntryStatus& status,
                                    CResultPathIndex::PathHash hash, MatchDetails& details) {
    const std::int32_t nFound = Increment(m_nFound);
    // m_nFound goes past the limit: the first file over it sets the flag, is not listed, and ends
    // the walk through WalkIsOver. With the limit at 100000, the 100001st match brings the
    // warning.
    if (nFound > m_nResultLimit) {
        m_bLimitReached = true;
        // The walk ends here: so does its read-ahead, before the warning waits for its answer.
        m_readAhead.reset();
        m_pHost->ShowMessageBox("Warning", "", LimitWarningText(), IDI_BOX_EXCLAMATION);
        return;
    }
    // The host receives each accepted file even when no row is kept.
    m_pAppData->m_nFoundCount = nFound;
    std::string strDate = StampDateText(details.m_tStamp, m_nDateStyle);
    m_pHost->FileListed({nFound, name, details.m_strType, m_strPath, status.m_nSize, strDate});
    // Rows are dropped only with stream-only set and a single location.
    if (!KeepsRows()) {
        return;
    }
    m_pAppData->m_results.AppendRow(std::string(name), std::move(details.m_strType), std::move(strDate),
                                    m_strPath, status.m_nSize, status.m_identity, level.m_nAnchorLength);
    if (m_paths) {
        // The new row is the last one; recording it lets a later location skip the same path.
        m_paths->Add(hash, m_pAppData->m_results.RowCount() - 1);
    }
}

void CScanEntriesThread::AskAboutMissingLocations() {
    // Checks after the walk, so a location removed during the search is caught too; each missing
    // location is counted, even after "Skip all".
    for (const std::string& strLocation : m_arrLocations) {
        if (PathExists(strLocation)) {
            continue;
        }
        ++m_nMissingLocations;
        // After "Skip all", later missing locations are counted without a prompt; Cancel stops the
        // worker and ends the loop.
        if (m_nLastAnswer != ANSWER_CANCEL && m_nLastAnswer != ANSWER_NO_ALL) {
            m_nLastAnswer = AskSkipOrCancel(*m_pHost, " \"" + strLocation + "\" not found.", "");
        }
        if (m_nLastAnswer == ANSWER_CANCEL) {
            Stop();
            return;
        }
    }
}
