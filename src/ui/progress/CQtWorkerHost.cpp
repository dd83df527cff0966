/*
 * Lets a worker thread run code on the progress window's thread and wait for its result.
 * WaitForUserInterface stores one PendingCall under m_mutex, posts WM_RUN_WORKER_CALL and blocks
 * on m_done. The window answers that event with RunWorkerCall, which takes the call, runs it,
 * stores the result and wakes the waiter. Release sets m_bReleased and drops the pending call, so
 * current and later waits return empty at once; the wrappers turn empty into ANSWER_CANCEL or
 * nothing. Notices that need no answer are posted under the same mutex, and only while the host is
 * not released.
 */
#include "ui/progress/CQtWorkerHost.h"

#include "app/PromptCodes.h"
#include "ui/common/CMessageBoxSink.h"
#include "ui/common/EngineText.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WindowMessages.h"
#include "ui/progress/IProgressPage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <memory>

CQtWorkerHost::CQtWorkerHost(QObject* pProgressWindow, IProgressPage* pPage)
    : m_pProgressWindow(pProgressWindow), m_pPage(pPage) {}

std::optional<int> CQtWorkerHost::WaitForUserInterface(const std::function<int()>& work) {
    // On the window's own thread, posting and then waiting would deadlock, because only this
    // thread can handle the event; the work runs directly.
    if (QThread::currentThread() == m_pProgressWindow->thread()) {
        return work();
    }
    // Shared, so the waiter keeps its own copy to read after RunWorkerCall or Release has taken
    // the member.
    auto pCall = std::make_shared<PendingCall>();
    pCall->m_work = work;
    std::unique_lock lock(m_mutex);
    // Checked under the lock, so nothing is posted or awaited after Release.
    if (m_bReleased) {
        return std::nullopt;
    }
    m_pPendingCall = pCall;
    // If the window goes first, the event goes with it and Release ends the wait.
    PostToWindow(WM_RUN_WORKER_CALL);
    // The wait frees the mutex so RunWorkerCall and Release can take it; the predicate also guards
    // against spurious wakeups.
    m_done.wait(lock, [this, &pCall] { return pCall->m_bDone || m_bReleased; });
    return pCall->m_bDone ? std::optional(pCall->m_nResult) : std::nullopt;
}

void CQtWorkerHost::RunWorkerCall() {
    std::shared_ptr<PendingCall> pCall;
    {
        std::lock_guard lock(m_mutex);
        // The swap leaves the member empty, so a second WM_RUN_WORKER_CALL for the same call
        // returns at the null check.
        pCall.swap(m_pPendingCall);
    }
    if (!pCall) {
        return;
    }
    // Runs without the lock: the work may open a box whose event loop handles other events, such
    // as Release, that take m_mutex.
    const int nResult = pCall->m_work();
    {
        std::lock_guard lock(m_mutex);
        // Written under the lock, so the waiter's predicate reads a complete result.
        pCall->m_nResult = nResult;
        pCall->m_bDone = true;
    }
    m_done.notify_all();
}

void CQtWorkerHost::PostToWindow(int nMessage) {
    // The message number is the event type; Qt takes ownership of the posted event.
    QCoreApplication::postEvent(m_pProgressWindow, new QEvent(static_cast<QEvent::Type>(nMessage)));
}

void CQtWorkerHost::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_bReleased = true;
        // Its wait ends here; its work must never run after.
        m_pPendingCall.reset();
    }
    // Wakes a waiter whose predicate now holds through m_bReleased.
    m_done.notify_all();
}

void CQtWorkerHost::SendWorkerMessage(WorkerMessage nMessage) {
    // Delivered in turn with the notices posted before it.
    WaitForUserInterface([this, nMessage] {
        // sendEvent runs the window's handler at once, here on the window's thread.
        QEvent event(static_cast<QEvent::Type>(nMessage));
        QCoreApplication::sendEvent(m_pProgressWindow, &event);
        return 0;
    });
}

void CQtWorkerHost::PostWorkerMessage(WorkerMessage nMessage) {
    std::lock_guard lock(m_mutex);
    // Once released, notices are dropped rather than posted.
    if (!m_bReleased) {
        PostToWindow(nMessage);
    }
}

AnswerCode CQtWorkerHost::AskChoice(const std::string& strTitle, const std::string& strCaption,
                                    const std::string& strText, BoxIcon nIcon, const ChoiceButtons& buttons) {
    const std::optional<int> nAnswer = WaitForUserInterface([&] {
        return static_cast<int>(::AskChoice(nullptr, EngineText(strTitle), EngineText(strCaption),
                                            EngineText(strText), nIcon, buttons));
    });
    // A released host answers as a closed box would: ANSWER_CANCEL.
    return static_cast<AnswerCode>(nAnswer.value_or(ANSWER_CANCEL));
}

void CQtWorkerHost::ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                                   const std::string& strText, BoxIcon nIcon) {
    WaitForUserInterface([&] {
        CMessageBoxSink().ShowMessageBox(strTitle, strCaption, strText, nIcon);
        return 0;
    });
}

void CQtWorkerHost::RefreshResults() {
    WaitForUserInterface([this] {
        m_pPage->RefreshResults();
        return 0;
    });
}

void CQtWorkerHost::ChangeResults(const std::function<void()>& fnChange) {
    // The page shows the changed table in the same step, never rows the table no longer holds.
    const std::optional<int> done = WaitForUserInterface([this, &fnChange] {
        fnChange();
        m_pPage->RefreshResults();
        return 0;
    });
    if (!done) {
        // Released: the change still applies, on the worker's thread, but the page is not
        // refreshed.
        fnChange();
    }
}
