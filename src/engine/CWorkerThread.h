#pragma once

#include "app/CAppData.h"
#include "engine/IWorkerHost.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// What the scan and delete workers share: the thread, the host they report to, and the stop and pause
// flags that the windows set and the worker reads between entries. A derived class joins its thread in
// its own destructor, before its members go.
class CWorkerThread {
public:
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;
    virtual ~CWorkerThread();

    // Runs the job on a new thread; pHost must outlive it.
    void Start(IWorkerHost* pHost);
    // Waits until the thread has ended; returns at once when none runs.
    void Join();

    // Asks the worker to stop at its next entry; wakes it when paused.
    void Stop();
    // Holds the worker at its next entry until Resume or Stop.
    void Pause();
    void Resume();
    bool IsStopRequested() const { return m_bStop.load(std::memory_order_relaxed) != 0; }

    // The status line the progress window shows when the worker starts.
    const std::string& Status() const { return m_strStatus; }

    // Least time between two progress notices while the work runs (50 ms unless set before Start).
    void SetProgressInterval(std::chrono::milliseconds interval) { m_progressInterval = interval; }

protected:
    explicit CWorkerThread(CAppData* pAppData);

    // The whole job; runs once.
    virtual void Run() = 0;
    // Waits while paused; true when the worker is to stop.
    bool ShouldStop();
    // The last changes of every job: the protocol back to idle, then the stop flag set.
    void ReturnToIdle();
    // Starts the progress clock: the first notice is due one interval from now.
    void StartProgressClock();
    // Posts WM_WORKER_PROGRESS when the last one is at least one interval old.
    void PostProgressWhenDue();
    // Adds one to a count that only the worker writes (others read it) and returns the new value.
    static std::int32_t Increment(std::atomic<std::int32_t>& nCount);

    IWorkerHost* m_pHost = nullptr;
    CAppData* m_pAppData = nullptr;
    std::atomic<std::int32_t> m_bStop = 0;
    std::string m_strStatus;

private:
    // The progress window shows counts at most this old; a notice per item would cost more than the work.
    std::chrono::milliseconds m_progressInterval{50};
    std::chrono::steady_clock::time_point m_tNextProgress;
    std::atomic<bool> m_bPaused = false;
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseChanged;
    std::thread m_thread;
};
