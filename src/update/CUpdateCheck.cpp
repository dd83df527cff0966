#include "update/CUpdateCheck.h"

#include "update/CheckUpdatesThreadProc.h"
#include "update/IUpdateProgressSink.h"

CUpdateCheck::~CUpdateCheck() {
    Abort();
    Join();
}

bool CUpdateCheck::Start(IUpdateProgressSink* pSink) {
    if (IsRunning()) {
        return false;
    }
    // The last worker has cleared its marker: it has at most its last notice left to post.
    Join();
    m_pSink = pSink;
    m_settings = CurrentUpdateSettings();
    m_nAbort.store(0, std::memory_order_relaxed);
    // In place before the worker can reach its end, where it clears it.
    m_bRunning.store(true, std::memory_order_release);
    m_thread = std::thread([this] { CheckUpdatesThreadProc(this); });
    return true;
}

void CUpdateCheck::Join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::string CUpdateCheck::Log() const {
    std::lock_guard lock(m_logMutex);
    return m_strLog;
}

std::string CUpdateCheck::OfferedText() const {
    std::lock_guard lock(m_logMutex);
    return m_strOfferedText;
}

void CUpdateCheck::ReplaceLog(std::string_view text) {
    std::lock_guard lock(m_logMutex);
    m_strLog.assign(text);
}

void CUpdateCheck::AppendLog(std::string_view text) {
    std::lock_guard lock(m_logMutex);
    m_strLog.append(text);
}

void CUpdateCheck::SetOfferedText(std::string strText) {
    std::lock_guard lock(m_logMutex);
    m_strOfferedText = std::move(strText);
}

void CUpdateCheck::NotifyGoingOn() {
    m_pSink->PostUpdateProgress(UPDATE_PROGRESS_GOING_ON);
}

void CUpdateCheck::EndWorker() {
    IUpdateProgressSink* pSink = m_pSink;
    m_bRunning.store(false, std::memory_order_release);
    pSink->PostUpdateProgress(UPDATE_PROGRESS_ENDED);
}
