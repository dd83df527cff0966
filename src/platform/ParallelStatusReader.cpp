#include "platform/ParallelStatusReader.h"

namespace {

// How long the helper looks for the next batch before it sleeps: during a walk batches follow each
// other within microseconds, and waking a sleeping thread for each would cost more than it saves.
constexpr int HELPER_SPIN_ROUNDS = 1000000;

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
    if (m_helper.joinable() && !arrRequests.empty()) {
        m_nBatch.notify_one();
    }
}

void ParallelStatusReader::Await(Request& request) {
    const std::uint32_t nBatch = m_nBatch.load(std::memory_order_relaxed);
    while (!IsDone(request)) {
        std::uint32_t nClaimed = 0;
        if (ClaimNext(nBatch, nClaimed)) {
            ReadClaimed(nClaimed);
        } else {
            // The helper is reading it.
            std::this_thread::yield();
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
    std::atomic_ref<bool>(request.m_bDone).store(true, std::memory_order_release);
}

bool ParallelStatusReader::IsDone(Request& request) {
    return std::atomic_ref<bool>(request.m_bDone).load(std::memory_order_acquire);
}

void ParallelStatusReader::WaitForBatch(std::uint32_t nSeen) const {
    for (int nRound = 0; nRound < HELPER_SPIN_ROUNDS; ++nRound) {
        if (m_nBatch.load(std::memory_order_acquire) != nSeen) {
            return;
        }
    }
    m_nBatch.wait(nSeen, std::memory_order_acquire);
}

void ParallelStatusReader::HelperLoop() {
    std::uint32_t nSeen = 0;
    while (!m_bQuit) {
        WaitForBatch(nSeen);
        nSeen = m_nBatch.load(std::memory_order_acquire);
        std::uint32_t nClaimed = 0;
        while (ClaimNext(nSeen, nClaimed)) {
            ReadClaimed(nClaimed);
        }
    }
}
