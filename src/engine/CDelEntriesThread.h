#pragma once

#include "engine/CWorkerThread.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The deletion: deletes the file of every marked row of the result table, or moves it to the trash,
// provided the row's folder and name still name the very file the search recorded, and removes the rows
// done; asks what to do when a file cannot be deleted.
class CDelEntriesThread final : public CWorkerThread {
public:
    enum DeleteMode {
        DELETE_FOR_GOOD,
        // To the freedesktop.org trash of the file's file system, from where a file manager restores it.
        MOVE_TO_TRASH,
    };

    // nTotal is the number of rows the Delete command chose.
    CDelEntriesThread(CAppData* pAppData, std::int32_t nTotal, DeleteMode nMode = DELETE_FOR_GOOD);
    ~CDelEntriesThread() override;

    // The rows chosen and the files deleted (or moved to the trash) so far; read by the progress window while
    // the work runs.
    std::int32_t TotalCount() const { return m_nTotal; }
    std::int32_t DeletedCount() const { return m_nDeleted.load(std::memory_order_relaxed); }
    DeleteMode Mode() const { return m_nMode; }

    // The remembered answer of the failure prompt; -1 while nobody has been asked.
    std::int32_t m_nLastAnswer = -1;

private:
    void Run() override;
    // Deletes the marked rows' files in table order, flagging the rows deleted, until the end, a stop
    // request or a Cancel at a failure.
    void DeleteMarkedRows(std::vector<bool>& arrDeleted);
    // Reports a file that could not be deleted for nCause (an errno value or a FailureCause) and asks
    // about it, unless "Skip all" was answered; false on Cancel.
    bool SkipFailure(std::int32_t nRow, int nCause);

    const std::int32_t m_nTotal;
    const DeleteMode m_nMode;
    std::atomic<std::int32_t> m_nDeleted = 0;
};
