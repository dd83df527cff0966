/*
 * Deletes files on the worker thread. Run announces the start, and DeleteMarkedRows walks the
 * table, deleting each marked row's file and flagging that row. The flagged rows are then removed
 * in one ChangeResults call, before the done message and the refresh. A failure goes to the host
 * and through SkipFailure, which can end the loop; m_nLastAnswer carries a "Skip all" answer
 * across failures.
 */
#include "engine/CDelEntriesThread.h"

#include "app/PromptCodes.h"
#include "engine/WorkerMessages.h"
#include "engine/WorkerPrompts.h"
#include "platform/RecordedFileRemover.h"

CDelEntriesThread::CDelEntriesThread(CAppData* pAppData, std::int32_t nTotal, DeleteMode nMode)
    : CWorkerThread(pAppData), m_nTotal(nTotal), m_nMode(nMode) {}

CDelEntriesThread::~CDelEntriesThread() {
    // Waits for Run to end before the members it uses are destroyed.
    Join();
}

void CDelEntriesThread::Run() {
    m_pHost->SendWorkerMessage(WM_WORKER_STARTED);
    m_pHost->PostWorkerMessage(WM_WORKER_PROGRESS);
    StartProgressClock();
    // Rows are removed once at the end, where the windows are not reading the table: removing them one
    // by one would cost the whole table per deleted file.
    std::vector<bool> arrDeleted(static_cast<std::size_t>(m_pAppData->m_results.RowCount()), false);
    DeleteMarkedRows(arrDeleted);
    // Runs even after a stop or a Cancel, so the rows whose files are already gone leave the
    // table.
    m_pHost->ChangeResults([this, &arrDeleted] { m_pAppData->m_results.RemoveRows(arrDeleted); });
    m_pHost->PostWorkerMessage(WM_WORKER_PROGRESS);
    m_pHost->PostWorkerMessage(WM_WORKER_DONE);
    ReturnToIdle();
    m_pHost->RefreshResults();
}

void CDelEntriesThread::DeleteMarkedRows(std::vector<bool>& arrDeleted) {
    RecordedFileRemover remover;
    // The member function is picked once, so every row goes through the same operation.
    const auto fnDelete =
        m_nMode == MOVE_TO_TRASH ? &RecordedFileRemover::MoveToTrash : &RecordedFileRemover::Remove;
    const CResultTable& results = m_pAppData->m_results;
    const auto nRows = static_cast<std::int32_t>(arrDeleted.size());
    for (std::int32_t nRow = 0; nRow < nRows; ++nRow) {
        if (ShouldStop()) {
            return;
        }
        if (results.Mark(nRow) == 0) {
            continue;
        }
        // 0 means the file is gone or moved to the trash; any other value is the cause handed to
        // SkipFailure.
        const int nCause = (remover.*fnDelete)(results.Folder(nRow), results.LocationLength(nRow),
                                               results.Name(nRow), results.Identity(nRow));
        if (nCause == 0) {
            arrDeleted[nRow] = true;
            Increment(m_nDeleted);
        } else if (!SkipFailure(nRow, nCause)) {
            Stop();
            return;
        }
        PostProgressWhenDue();
    }
}

bool CDelEntriesThread::SkipFailure(std::int32_t nRow, int nCause) {
    const std::string strPath = m_pAppData->m_results.Folder(nRow) + m_pAppData->m_results.Name(nRow);
    const char* pszWhat = m_nMode == MOVE_TO_TRASH ? "moved to the trash" : "deleted";
    const std::string strText = "File  \"" + strPath + "\" cannot be " + pszWhat + ".";
    m_pHost->ReportFailure(strText, nCause);
    // Once "Skip all" has been answered there is no further prompt and every later failure is
    // skipped, though each is still reported.
    if (m_nLastAnswer != ANSWER_NO_ALL) {
        m_nLastAnswer = AskSkipOrCancel(*m_pHost, strText, " ");
    }
    return m_nLastAnswer != ANSWER_CANCEL;
}
