#pragma once

#include "platform/DirectoryListing.h"
#include "platform/EntryStatus.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <thread>

// Reads the status of a batch of entries of one folder while the caller works through them: a helper
// thread reads ahead from the front of the batch, and the caller reads any entry the helper has not
// reached yet when it needs it. On a machine with more than one core the status calls of a walk thus
// overlap the walk's own work. All calls come from one thread, one batch at a time.
class ParallelStatusReader final {
public:
    struct Request {
        const char* m_pszName = nullptr;
        // Whether the status could be read (links not followed); m_nError is the errno value when not.
        bool m_bRead = false;
        EntryStatus m_status;
        int m_nError = 0;
        // Set, through an atomic reference, once the request has been read.
        bool m_bDone = false;
    };

    ParallelStatusReader();
    ParallelStatusReader(const ParallelStatusReader&) = delete;
    ParallelStatusReader& operator=(const ParallelStatusReader&) = delete;
    ~ParallelStatusReader();

    // Starts reading the requests of the listing's folder, at most DirectoryListing::MAX_BATCH_ENTRIES;
    // they must stay put until Finish. The batch before must have been finished.
    void Begin(const DirectoryListing& listing, std::span<Request> arrRequests);
    // Returns once the request, of the current batch or of a finished one, has been read.
    void Await(Request& request);
    // Returns once every request of the batch has been read.
    void Finish(std::span<Request> arrRequests);

private:
    // A claim ticket: the batch number, then its request count, then the next request to read. A claim
    // changes the whole ticket, so one made for a finished batch fails.
    static std::uint64_t Ticket(std::uint32_t nBatch, std::uint32_t nCount, std::uint32_t nNext) {
        return (std::uint64_t{nBatch} << 32) | (std::uint64_t{nCount} << 16) | nNext;
    }
    static_assert(DirectoryListing::MAX_BATCH_ENTRIES <= 0xFFFF, "a batch's count must fit its ticket");

    // Claims the next unread request of batch nBatch; false when none is left.
    bool ClaimNext(std::uint32_t nBatch, std::uint32_t& nIndex);
    void ReadClaimed(std::uint32_t nIndex);
    static bool IsDone(Request& request);
    void HelperLoop();
    // Returns once a batch after nSeen has begun; true when looking for it (with bSpin) found it.
    bool WaitForBatch(std::uint32_t nSeen, bool bSpin) const;

    std::atomic<std::uint64_t> m_nTicket = 0;
    std::atomic<std::uint32_t> m_nBatch = 0;
    std::atomic<bool> m_bQuit = false;
    // Written before the batch's ticket; the helper reads them only after a claim on that batch.
    const DirectoryListing* m_pListing = nullptr;
    std::span<Request> m_arrRequests;
    std::thread m_helper;
};
