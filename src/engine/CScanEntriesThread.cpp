#include "engine/CScanEntriesThread.h"

#include "engine/FileStamp.h"
#include "engine/PromptCodes.h"
#include "engine/WorkerMessages.h"
#include "engine/WorkerPrompts.h"
#include "platform/PathProbe.h"

#include <algorithm>
#include <cstdio>

namespace {

// Adds one to a count that only this thread writes and returns the new value.
std::int32_t Increment(std::atomic<std::int32_t>& nCount) {
    const std::int32_t nValue = nCount.load(std::memory_order_relaxed) + 1;
    nCount.store(nValue, std::memory_order_relaxed);
    return nValue;
}

std::string FolderText(const std::string& strPath) { return strPath.ends_with('/') ? strPath : strPath + '/'; }

std::string LimitWarningText() {
    char szText[256];
    std::snprintf(szText, sizeof szText,
                  "The number of found files exceeds the %d limit.\nTo ensure normal viewing, the results will be "
                  "truncated.\nIf necessary, please set new search criteria.",
                  CScanEntriesThread::RESULT_LIMIT);
    return szText;
}

bool IsDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

} // namespace

CScanEntriesThread::CScanEntriesThread(CAppData* pAppData, const SearchCriteria& criteria)
    : CWorkerThread(pAppData), m_criteria(criteria), m_arrLocations(pAppData->m_arrLocations) {}

CScanEntriesThread::~CScanEntriesThread() { Join(); }

void CScanEntriesThread::Run() {
    m_pHost->SendWorkerMessage(WM_WORKER_STARTED);
    m_tNextProgress = std::chrono::steady_clock::now() + m_progressInterval;
    for (const std::string& strLocation : m_arrLocations) {
        if (WalkIsOver()) {
            break;
        }
        if (!m_paths && (&strLocation != &m_arrLocations.front() || m_pAppData->ResultCount() > 0)) {
            m_paths.emplace(*m_pAppData);
        }
        WalkFolder(strLocation);
    }
    if (!IsStopRequested()) {
        m_pHost->PostWorkerMessage(WM_WORKER_PROGRESS);
        AskAboutMissingLocations();
    }
    m_pHost->PostWorkerMessage(WM_WORKER_DONE);
    ReturnToIdle();
    m_pHost->RefreshResults();
}

void CScanEntriesThread::WalkFolder(const std::string& strPath) {
    Folder folder{DirectoryListing::OpenPath(strPath), FolderText(strPath), 0};
    FileIdentity identity;
    if (!folder.m_listing.IsOpen() || !folder.m_listing.ReadIdentity(identity)) {
        return;
    }
    folder.m_hash = CResultPathIndex::HashFolder(folder.m_strText);
    m_arrOpenFolders.push_back(identity);
    WalkOpenFolder(folder);
    m_arrOpenFolders.pop_back();
}

void CScanEntriesThread::WalkOpenFolder(Folder& folder) {
    DirectoryListing::Entry entry;
    while (folder.m_listing.Next(entry)) {
        if (WalkIsOver()) {
            return;
        }
        if (IsDotOrDotDot(entry.m_name)) {
            continue;
        }
        switch (entry.m_nHint) {
        case DirectoryListing::HINT_FOLDER:
            EnterFolder(folder, entry.m_name.data());
            break;
        case DirectoryListing::HINT_OTHER:
            ExamineFile(folder, entry.m_name, nullptr);
            break;
        default:
            ExamineEntry(folder, entry.m_name);
        }
    }
}

void CScanEntriesThread::ExamineEntry(const Folder& folder, std::string_view name) {
    const char* pszName = name.data();
    EntryStatus status;
    // An entry gone since the listing is passed over; the rest of the folder still counts.
    if (!folder.m_listing.ReadStatus(pszName, false, status)) {
        return;
    }
    EntryStatus target;
    const bool bLinkToFolder = status.m_nKind == EntryStatus::KIND_LINK &&
                               folder.m_listing.ReadStatus(pszName, true, target) &&
                               target.m_nKind == EntryStatus::KIND_FOLDER;
    if (status.m_nKind == EntryStatus::KIND_FOLDER || bLinkToFolder) {
        EnterFolder(folder, pszName);
    } else {
        ExamineFile(folder, name, &status);
    }
}

void CScanEntriesThread::EnterFolder(const Folder& parent, const char* pszName) {
    Folder child{parent.m_listing.OpenChild(pszName), {}, 0};
    FileIdentity identity;
    if (!child.m_listing.IsOpen() || !child.m_listing.ReadIdentity(identity)) {
        return;
    }
    // A link back to a folder on the current path would be walked for ever.
    if (std::find(m_arrOpenFolders.begin(), m_arrOpenFolders.end(), identity) != m_arrOpenFolders.end()) {
        return;
    }
    child.m_strText = parent.m_strText;
    child.m_strText.append(pszName).push_back('/');
    child.m_hash = CResultPathIndex::HashChildFolder(parent.m_hash, pszName);
    m_arrOpenFolders.push_back(identity);
    WalkOpenFolder(child);
    m_arrOpenFolders.pop_back();
}

void CScanEntriesThread::ExamineFile(const Folder& folder, std::string_view name, const EntryStatus* pKnown) {
    CResultPathIndex::PathHash hash = 0;
    if (m_paths) {
        hash = CResultPathIndex::HashName(folder.m_hash, name);
        if (m_paths->Contains(hash, folder.m_strText, name)) {
            return;
        }
    }
    const bool bTypeHolds = MatchFileType(m_criteria, name);
    EntryStatus status;
    if (pKnown != nullptr) {
        status = *pKnown;
    } else if (bTypeHolds && !folder.m_listing.ReadStatus(name.data(), false, status)) {
        return;
    }
    Increment(m_nProcessed);
    const FileFacts facts{name, status.m_nSize, status.m_ftCreated, status.m_ftWritten, status.m_ftAccessed};
    MatchDetails details;
    if (bTypeHolds && MatchFile(m_criteria, facts, details)) {
        AcceptFile(folder, name, status, hash, details);
    }
    if (!m_bLimitReached) {
        PostProgressWhenDue();
    }
}

void CScanEntriesThread::AcceptFile(const Folder& folder, std::string_view name, const EntryStatus& status,
                                    CResultPathIndex::PathHash hash, MatchDetails& details) {
    const std::int32_t nFound = Increment(m_nFound);
    if (nFound > RESULT_LIMIT) {
        m_bLimitReached = true;
        m_pHost->ShowMessageBox("Warning", "", LimitWarningText(), IDI_BOX_EXCLAMATION);
        return;
    }
    m_pAppData->m_nFoundCount = nFound;
    m_pAppData->AppendResult(std::string(name), std::move(details.m_strType), StampDateText(details.m_tStamp),
                             folder.m_strText, status.m_nSize, status.m_identity);
    if (m_paths) {
        m_paths->Add(hash, m_pAppData->ResultCount() - 1);
    }
}

void CScanEntriesThread::AskAboutMissingLocations() {
    for (const std::string& strLocation : m_arrLocations) {
        if (PathExists(strLocation)) {
            continue;
        }
        if (m_nLastAnswer != ANSWER_CANCEL && m_nLastAnswer != ANSWER_NO_ALL) {
            m_nLastAnswer = AskSkipOrCancel(*m_pHost, " \"" + strLocation + "\" not found.", "");
        }
        if (m_nLastAnswer == ANSWER_CANCEL) {
            Stop();
            return;
        }
    }
}

void CScanEntriesThread::PostProgressWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    if (now >= m_tNextProgress) {
        m_pHost->PostWorkerMessage(WM_WORKER_PROGRESS);
        m_tNextProgress = now + m_progressInterval;
    }
}
