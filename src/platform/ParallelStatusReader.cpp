#include "platform/ParallelStatusReader.h"

#include <cerrno>
#include <chrono>

namespace {

// How long the helper looks for the next batch before it sleeps: during a walk of folders in memory
// batches follow each other within microseconds, and waking a sleeping thread for each would cost more
// than it saves.
constexpr std::chrono::microseconds HELPER_SPIN_TIME{50};
// After a look that found none, the helper sleeps this many times before it looks again: while the walk
// waits on a disk, batches come far apart and looking only takes a processor the reads need.
constexpr std::uint32_t SLEEPS_AFTER_IDLE_SPIN = 16;
// How long the caller waits for a status the helper is reading before it sleeps until it is read.
constexpr std::chrono::microseconds AWAIT_SPIN_TIME{50};

// Tells the processor that this is a wait loop, so that it spends less on it.
void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Spins until ready() holds or the time is up; true when it holds.
template <typename Ready> bool SpinUntil(Ready ready, std::chrono::microseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        for (int nRound = 0; nRound < 64; ++nRound) {
            if (ready()) {
                return true;
            }
            CpuRelax();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
    }
}

} // namespace

ParallelStatusReader::ParallelStatusReader() {
    if (std::thread::hardware_concurrency() > 1) {
        m_helper = std::thread([this] { HelperLoop(); });
    }
}

ParallelStatusReader::~ParallelStatusReader() {
    if (m_helper.joinable()) {
        m_bQuit = true;
        m_nBatch.fetch_add(1, std::memory_order_release);
        m_nBatch.notify_one();
        m_helper.join();
    }
}

void ParallelStatusReader::Begin(const DirectoryListing& listing, std::span<Request> arrRequests) {
    const std::uint32_t nBatch = m_nBatch.load(std::memory_order_relaxed) + 1;
    m_pListing = &listing;
    m_arrRequests = arrRequests;
    m_nTicket.store(Ticket(nBatch, static_cast<std::uint32_t>(arrRequests.size()), 0),
                    std::memory_order_release);
    m_nBatch.store(nBatch, std::memory_order_release);
    // A single status is read sooner by the caller than by a helper woken for it.
    if (m_helper.joinable() && arrRequests.size() > 1) {
        m_nBatch.notify_one();
    }
}

void ParallelStatusReader::Await(Request& request) {
    const std::uint32_t nBatch = m_nBatch.load(std::memory_order_relaxed);
    while (!IsDone(request)) {
        std::uint32_t nClaimed = 0;
        if (ClaimNext(nBatch, nClaimed)) {
            ReadClaimed(nClaimed);
        } else if (!SpinUntil([&request] { return IsDone(request); }, AWAIT_SPIN_TIME)) {
            // The helper is reading it from a disk, or has lost the processor.
            std::atomic_ref<bool>(request.m_bDone).wait(false, std::memory_order_acquire);
        }
    }
}

void ParallelStatusReader::Finish(std::span<Request> arrRequests) {
    for (Request& request : arrRequests) {
        Await(request);
    }
}

bool ParallelStatusReader::ClaimNext(std::uint32_t nBatch, std::uint32_t& nIndex) {
    std::uint64_t nTicket = m_nTicket.load(std::memory_order_acquire);
    for (;;) {
        const auto nNext = static_cast<std::uint32_t>(nTicket & 0xFFFF);
        const auto nCount = static_cast<std::uint32_t>((nTicket >> 16) & 0xFFFF);
        if ((nTicket >> 32) != nBatch || nNext >= nCount) {
            return false;
        }
        if (m_nTicket.compare_exchange_weak(nTicket, Ticket(nBatch, nCount, nNext + 1),
                                            std::memory_order_acq_rel, std::memory_order_acquire)) {
            nIndex = nNext;
            return true;
        }
    }
}

void ParallelStatusReader::ReadClaimed(std::uint32_t nIndex) {
    Request& request = m_arrRequests[nIndex];
    request.m_bRead = m_pListing->ReadStatus(request.m_pszName, false, request.m_status);
    request.m_nError = request.m_bRead ? 0 : errno;
    const std::atomic_ref<bool> bDone(request.m_bDone);
    bDone.store(true, std::memory_order_release);
    bDone.notify_one();
}

bool ParallelStatusReader::IsDone(Request& request) {
    return std::atomic_ref<bool>(request.m_bDone).load(std::memory_order_acquire);
}

bool ParallelStatusReader::WaitForBatch(std::uint32_t nSeen, bool bSpin) const {
    const auto batchChanged = [this, nSeen] { return m_nBatch.load(std::memory_order_acquire) != nSeen; };
    if (bSpin && SpinUntil(batchChanged, HELPER_SPIN_TIME)) {
        return true;
    }
    m_nBatch.wait(nSeen, std::memory_order_acquire);
    return false;
}

void ParallelStatusReader::HelperLoop() {
    std::uint32_t nSeen = 0;
    std::uint32_t nSleepsLeft = 0;
    while (!m_bQuit) {
        const bool bSpin = nSleepsLeft == 0;
        if (WaitForBatch(nSeen, bSpin)) {
            nSleepsLeft = 0;
        } else {
            nSleepsLeft = bSpin ? SLEEPS_AFTER_IDLE_SPIN : nSleepsLeft - 1;
        }
        nSeen = m_nBatch.load(std::memory_order_acquire);
        std::uint32_t nClaimed = 0;
        while (ClaimNext(nSeen, nClaimed)) {
            ReadClaimed(nClaimed);
        }
    }
}
