/*
 * Runs a derived class's Run on its own thread and gives it shared stop, pause and progress-timing
 * helpers. Stop and Resume change their flag under m_pauseMutex before notifying m_pauseChanged,
 * so a worker waiting in ShouldStop wakes and sees the new value.
 */
#include "engine/CWorkerThread.h"

#include "engine/JobProtocol.h"
#include "engine/WorkerMessages.h"

CWorkerThread::CWorkerThread(CAppData* pAppData) : m_pAppData(pAppData) {}

CWorkerThread::~CWorkerThread() {
    Join();
}

void CWorkerThread::Start(IWorkerHost* pHost) {
    m_pHost = pHost;
    // The lambda holds this, so the object must outlive the thread; calling Start while a thread
    // is still joinable makes the assignment call std::terminate.
    m_thread = std::thread([this] { Run(); });
}

void CWorkerThread::Join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CWorkerThread::Stop() {
    {
        std::lock_guard lock(m_pauseMutex);
        m_bStop = 1;
    }
    m_pauseChanged.notify_all();
}

void CWorkerThread::Pause() {
    std::lock_guard lock(m_pauseMutex);
    m_bPaused = true;
}

void CWorkerThread::Resume() {
    {
        std::lock_guard lock(m_pauseMutex);
        m_bPaused = false;
    }
    m_pauseChanged.notify_all();
}

bool CWorkerThread::ShouldStop() {
    // The atomic read skips the mutex when not paused; the wait's predicate rechecks under the
    // lock, so a Resume or Stop made before the wait begins is not missed.
    if (m_bPaused.load(std::memory_order_acquire)) {
        std::unique_lock lock(m_pauseMutex);
        m_pauseChanged.wait(lock, [this] { return !m_bPaused || m_bStop != 0; });
    }
    return IsStopRequested();
}

void CWorkerThread::ReturnToIdle() {
    EndJob(*m_pAppData);
    m_bStop = 1;
}

void CWorkerThread::StartProgressClock() {
    m_tNextProgress = std::chrono::steady_clock::now() + m_progressInterval;
}

void CWorkerThread::PostProgressWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    if (now >= m_tNextProgress) {
        m_pHost->PostWorkerMessage(WM_WORKER_PROGRESS);
        m_tNextProgress = now + m_progressInterval;
    }
}

std::int32_t CWorkerThread::Increment(std::atomic<std::int32_t>& nCount) {
    const std::int32_t nValue = nCount.load(std::memory_order_relaxed) + 1;
    nCount.store(nValue, std::memory_order_relaxed);
    return nValue;
}
