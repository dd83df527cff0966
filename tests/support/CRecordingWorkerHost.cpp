/*
 * Each worker callback appends an Event under the mutex, then runs the matching test hook if one
 * is set, so a hook finds its event already recorded. AskChoice hands out the scripted answers in
 * order and falls back to ANSWER_CANCEL. RunStoppingAt wires m_onMessage to stop a worker at a
 * chosen progress notice and clears it after the worker has joined.
 */
#include "CRecordingWorkerHost.h"

#include "app/PromptCodes.h"
#include "engine/WorkerMessages.h"

void CRecordingWorkerHost::Record(Event event) {
    std::lock_guard lock(m_mutex);
    m_arrEvents.push_back(std::move(event));
}

void CRecordingWorkerHost::SendWorkerMessage(WorkerMessage nMessage) {
    Record({"send", nMessage, {}, {}, 0, {}});
    if (m_onMessage) {
        m_onMessage(nMessage);
    }
}

void CRecordingWorkerHost::PostWorkerMessage(WorkerMessage nMessage) {
    Record({"post", nMessage, {}, {}, 0, {}});
    if (m_onMessage) {
        m_onMessage(nMessage);
    }
}

AnswerCode CRecordingWorkerHost::AskChoice(const std::string& strTitle, const std::string&,
                                           const std::string& strText, BoxIcon nIcon,
                                           const ChoiceButtons& buttons) {
    Record({"choice", 0, strTitle, strText, nIcon, buttons});
    // The hook runs with the mutex released, so it may call Events without deadlocking.
    if (m_onChoice) {
        m_onChoice();
    }
    std::lock_guard lock(m_mutex);
    // Example: with two answers scripted, the first two prompts get them in order and the third
    // gets ANSWER_CANCEL.
    return m_nAnswersGiven < m_arrAnswers.size() ? m_arrAnswers[m_nAnswersGiven++] : ANSWER_CANCEL;
}

void CRecordingWorkerHost::ShowMessageBox(const std::string& strTitle, const std::string&,
                                          const std::string& strText, BoxIcon nIcon) {
    Record({"notice", 0, strTitle, strText, nIcon, {}});
    if (m_onNotice) {
        m_onNotice();
    }
}

void CRecordingWorkerHost::ReportFailure(const std::string& strText, int nCause) {
    Record({"failure", nCause, {}, strText, 0, {}});
}

void CRecordingWorkerHost::RefreshResults() {
    Record({"refresh", 0, {}, {}, 0, {}});
    if (m_onRefresh) {
        m_onRefresh();
    }
}

std::vector<CRecordingWorkerHost::Event> CRecordingWorkerHost::Events() const {
    std::lock_guard lock(m_mutex);
    return m_arrEvents;
}

std::vector<CRecordingWorkerHost::Event> CRecordingWorkerHost::EventsOf(const std::string& strKind) const {
    std::vector<Event> arrMatching;
    // Filters a copy taken under the lock, so the worker can keep recording meanwhile.
    for (const Event& event : Events()) {
        if (event.m_strKind == strKind) {
            arrMatching.push_back(event);
        }
    }
    return arrMatching;
}

void CRecordingWorkerHost::RunStoppingAt(CWorkerThread& worker, int nNotice) {
    // A zero interval makes a progress notice follow every item, so nNotice counts items.
    worker.SetProgressInterval(std::chrono::milliseconds(0));
    int nProgress = 0;
    m_onMessage = [&](int nMessage) {
        if (nMessage == WM_WORKER_PROGRESS && ++nProgress == nNotice) {
            worker.Stop();
        }
    };
    worker.Start(this);
    worker.Join();
    // The hook captures worker and nProgress by reference; clearing it after Join keeps it from
    // outliving them.
    m_onMessage = nullptr;
}
