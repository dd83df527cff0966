/*
 * A worker host for tests that records each call as an Event under a mutex instead of showing
 * anything. It answers choices from a prepared list and runs optional hooks on messages, choices
 * and refreshes. RunStoppingAt drives a worker until a chosen progress message and stops it there.
 */
#include "RecordingWorkerHost.h"

#include "app/PromptCodes.h"
#include "engine/WorkerMessages.h"

void RecordingWorkerHost::Record(Event event) {
    std::lock_guard lock(m_mutex);
    m_arrEvents.push_back(std::move(event));
}

void RecordingWorkerHost::SendWorkerMessage(WorkerMessage nMessage) {
    // Sends and posts are recorded alike apart from their kind, and both reach the same hook.
    Record({"send", nMessage, {}, {}, 0, {}});
    if (m_onMessage) {
        m_onMessage(nMessage);
    }
}

void RecordingWorkerHost::PostWorkerMessage(WorkerMessage nMessage) {
    Record({"post", nMessage, {}, {}, 0, {}});
    if (m_onMessage) {
        m_onMessage(nMessage);
    }
}

AnswerCode RecordingWorkerHost::AskChoice(const std::string& strTitle, const std::string&,
                                          const std::string& strText, BoxIcon nIcon,
                                          const ChoiceButtons& buttons) {
    // The hook runs before the lock is taken, so it may itself read the events.
    Record({"choice", 0, strTitle, strText, nIcon, buttons});
    if (m_onChoice) {
        m_onChoice();
    }
    std::lock_guard lock(m_mutex);
    // Answers are handed out in order, each once; when they run out, or none were given, every
    // further choice is cancelled.
    return m_nAnswersGiven < m_arrAnswers.size() ? m_arrAnswers[m_nAnswersGiven++] : ANSWER_CANCEL;
}

void RecordingWorkerHost::ShowMessageBox(const std::string& strTitle, const std::string&,
                                         const std::string& strText, BoxIcon nIcon) {
    Record({"notice", 0, strTitle, strText, nIcon, {}});
}

void RecordingWorkerHost::ReportFailure(const std::string& strText, int nCause) {
    Record({"failure", nCause, {}, strText, 0, {}});
}

void RecordingWorkerHost::RefreshResults() {
    Record({"refresh", 0, {}, {}, 0, {}});
    if (m_onRefresh) {
        m_onRefresh();
    }
}

std::vector<RecordingWorkerHost::Event> RecordingWorkerHost::Events() const {
    std::lock_guard lock(m_mutex);
    return m_arrEvents;
}

std::vector<RecordingWorkerHost::Event> RecordingWorkerHost::EventsOf(const std::string& strKind) const {
    std::vector<Event> arrMatching;
    // Events copies the list under the lock, so the filter works on a snapshot.
    for (const Event& event : Events()) {
        if (event.m_strKind == strKind) {
            arrMatching.push_back(event);
        }
    }
    return arrMatching;
}

void RecordingWorkerHost::RunStoppingAt(CWorkerThread& worker, int nNotice) {
    worker.SetProgressInterval(std::chrono::milliseconds(0));
    int nProgress = 0;
    // The hook counts WM_WORKER_PROGRESS messages and stops the worker on the nNotice-th, so with
    // nNotice 3 it stops on the third. It captures locals by reference, so it is cleared after
    // Join, before they go away.
    m_onMessage = [&](int nMessage) {
        if (nMessage == WM_WORKER_PROGRESS && ++nProgress == nNotice) {
            worker.Stop();
        }
    };
    worker.Start(this);
    worker.Join();
    m_onMessage = nullptr;
}
