#include "engine/CScanEntriesThread.h"

#include "app/PromptCodes.h"
#include "engine/FileStamp.h"
#include "engine/WorkerMessages.h"
#include "engine/WorkerPrompts.h"
#include "platform/PathProbe.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string FolderText(const std::string& strPath) {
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

} // namespace

CScanEntriesThread::CScanEntriesThread(CAppData* pAppData, const SearchCriteria& criteria)
    : CWorkerThread(pAppData), m_criteria(criteria), m_arrLocations(pAppData->m_arrLocations) {}

CScanEntriesThread::~CScanEntriesThread() {
    Join();
}

void CScanEntriesThread::Run() {
    m_pHost->SendWorkerMessage(WM_WORKER_STARTED);
    StartProgressClock();
    m_statusReader.emplace();
    for (const std::string& strLocation : m_arrLocations) {
        if (WalkIsOver()) {
            break;
        }
        if (!m_paths && (&strLocation != &m_arrLocations.front() || m_pAppData->ResultCount() > 0)) {
            m_paths.emplace(*m_pAppData);
        }
        WalkFolder(strLocation);
    }
    m_statusReader.reset();
    if (!IsStopRequested()) {
        m_pHost->PostWorkerMessage(WM_WORKER_PROGRESS);
        AskAboutMissingLocations();
    }
    m_pHost->PostWorkerMessage(WM_WORKER_DONE);
    ReturnToIdle();
    m_pHost->RefreshResults();
}

void CScanEntriesThread::WalkFolder(const std::string& strPath) {
    Folder folder{DirectoryListing::OpenPath(strPath), FolderText(strPath), 0, {}};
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
    std::vector<DirectoryListing::Entry> arrEntries;
    while (folder.m_listing.NextBatch(arrEntries)) {
        StartFileStatuses(folder, arrEntries);
        const bool bWalkOn = WalkBatch(folder, arrEntries);
        m_statusReader->Finish(folder.m_arrStatuses);
        if (!bWalkOn) {
            return;
        }
    }
}

void CScanEntriesThread::StartFileStatuses(Folder& folder,
                                           const std::vector<DirectoryListing::Entry>& arrEntries) {
    std::vector<ParallelStatusReader::Request>& arrStatuses = folder.m_arrStatuses;
    arrStatuses.clear();
    for (const DirectoryListing::Entry& entry : arrEntries) {
        if (entry.m_nHint == DirectoryListing::HINT_OTHER && MatchFileType(m_criteria, entry.m_name)) {
            arrStatuses.push_back({entry.m_name.data(), false, {}, false});
        }
    }
    m_statusReader->Begin(folder.m_listing, arrStatuses);
}

bool CScanEntriesThread::WalkBatch(Folder& folder, const std::vector<DirectoryListing::Entry>& arrEntries) {
    std::size_t nNextStatus = 0;
    for (const DirectoryListing::Entry& entry : arrEntries) {
        if (WalkIsOver()) {
            return false;
        }
        if (IsDotOrDotDot(entry.m_name)) {
            continue;
        }
        switch (entry.m_nHint) {
        case DirectoryListing::HINT_FOLDER:
            EnterFolder(folder, entry.m_name.data());
            break;
        case DirectoryListing::HINT_OTHER:
            ExamineListedFile(folder, entry.m_name, nNextStatus);
            break;
        default:
            ExamineEntry(folder, entry.m_name);
        }
    }
    return true;
}

void CScanEntriesThread::ExamineListedFile(Folder& folder, std::string_view name, std::size_t& nNextStatus) {
    std::vector<ParallelStatusReader::Request>& arrStatuses = folder.m_arrStatuses;
    const bool bHasStatus =
        nNextStatus < arrStatuses.size() && arrStatuses[nNextStatus].m_pszName == name.data();
    if (!bHasStatus) {
        ExamineFile(folder, name, nullptr);
        return;
    }
    ParallelStatusReader::Request& request = arrStatuses[nNextStatus++];
    m_statusReader->Await(request);
    // A file gone since the listing is passed over; the rest of the folder still counts.
    if (request.m_bRead) {
        ExamineFile(folder, name, &request.m_status);
    }
}

void CScanEntriesThread::ExamineEntry(Folder& folder, std::string_view name) {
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

void CScanEntriesThread::EnterFolder(Folder& parent, const char* pszName) {
    // The sub-folder's batches take the reader over.
    m_statusReader->Finish(parent.m_arrStatuses);
    Folder child{parent.m_listing.OpenChild(pszName), {}, 0, {}};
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

void CScanEntriesThread::ExamineFile(const Folder& folder, std::string_view name,
                                     const EntryStatus* pStatus) {
    CResultPathIndex::PathHash hash = 0;
    if (m_paths) {
        hash = CResultPathIndex::HashName(folder.m_hash, name);
        if (m_paths->Contains(hash, folder.m_strText, name)) {
            return;
        }
    }
    Increment(m_nProcessed);
    MatchDetails details;
    if (pStatus != nullptr) {
        const FileFacts facts{name, pStatus->m_nSize, pStatus->m_ftCreated, pStatus->m_ftWritten,
                              pStatus->m_ftAccessed};
        if (MatchFile(m_criteria, facts, details)) {
            AcceptFile(folder, name, *pStatus, hash, details);
        }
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
