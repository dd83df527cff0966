#pragma once

#include "update/UpdateSettings.h"

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class IUpdateProgressSink;

// What the check-for-updates page shares with its worker, CheckUpdatesThreadProc: the log text and the
// offered text under one mutex, the abort flag and the worker marker. One check at a time.
class CUpdateCheck final {
public:
    CUpdateCheck() = default;
    // Aborts a running check and waits for its worker to end.
    ~CUpdateCheck();
    CUpdateCheck(const CUpdateCheck&) = delete;
    CUpdateCheck& operator=(const CUpdateCheck&) = delete;

    // Clears the abort flag, sets the worker marker and runs CheckUpdatesThreadProc on a new thread with
    // the settings as they are now. pSink gets its notices and must outlive it. False while a check runs.
    bool Start(IUpdateProgressSink* pSink);
    // Asks the running worker to stop; it notices within about 100 ms once the host is looked up.
    void Abort() { m_nAbort.store(1, std::memory_order_relaxed); }
    // Waits until the worker's thread has ended; returns at once when none was started.
    void Join();
    // The worker marker: set by Start, cleared by the worker just before its last notice.
    bool IsRunning() const { return m_bRunning.load(std::memory_order_acquire); }
    // Copies of the log and of the text offered to this version's users.
    std::string Log() const;
    std::string OfferedText() const;

    // The worker's side.
    bool IsAbortRequested() const { return m_nAbort.load(std::memory_order_relaxed) != 0; }
    const UpdateSettings& Settings() const { return m_settings; }
    void ReplaceLog(std::string_view text);
    void AppendLog(std::string_view text);
    void SetOfferedText(std::string strText);
    // Posts WM_UPDATE_PROGRESS with UPDATE_PROGRESS_GOING_ON.
    void NotifyGoingOn();
    // The worker's last step: clears the marker and posts UPDATE_PROGRESS_ENDED, after which it touches
    // nothing of the check.
    void EndWorker();

private:
    mutable std::mutex m_logMutex;
    std::string m_strLog;
    std::string m_strOfferedText;
    std::atomic<int> m_nAbort = 0;
    std::atomic<bool> m_bRunning = false;
    IUpdateProgressSink* m_pSink = nullptr;
    UpdateSettings m_settings;
    std::thread m_thread;
};
