#pragma once

#include "engine/IWorkerHost.h"

#include <QPointer>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class IProgressPage;
class QObject;

// The worker host of the windows: notices become events with the fixed WM_WORKER_* numbers delivered to
// the progress window, boxes run on the user-interface thread, and RefreshResults runs there too. Every
// call that waits returns once the user-interface thread has done the work, or once the host is
// released.
class CQtWorkerHost final : public IWorkerHost {
public:
    CQtWorkerHost(QObject* pProgressWindow, IProgressPage* pPage);

    void SendWorkerMessage(WorkerMessage nMessage) override;
    void PostWorkerMessage(WorkerMessage nMessage) override;
    AnswerCode AskChoice(const std::string& strTitle, const std::string& strCaption,
                         const std::string& strText, BoxIcon nIcon, const ChoiceButtons& buttons) override;
    void ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                        const std::string& strText, BoxIcon nIcon) override;
    // The windows keep their boxes as they are: they name no causes.
    void ReportFailure(const std::string&, int) override {}
    void RefreshResults() override;
    // On the user-interface thread, followed there by RefreshResults; on the worker's own thread once
    // released.
    void ChangeResults(const std::function<void()>& fnChange) override;

    // Ends every wait of the worker, now and later, as a closed box ends (ANSWER_CANCEL), and drops its
    // notices: the progress window calls it before joining the worker, since the user-interface thread
    // then serves the worker no more. Runs on that thread.
    void Release();
    // Runs the call the worker waits on, if any; the progress window calls it for each WM_RUN_WORKER_CALL.
    void RunWorkerCall();

private:
    // One wait of the worker: its work, and the result once the user-interface thread has given it.
    struct PendingCall {
        std::function<int()> m_work;
        bool m_bDone = false;
        int m_nResult = 0;
    };

    // Posts a notice with that number to the progress window; its handling waits for the event loop.
    void PostToWindow(int nMessage);
    // Runs work on the user-interface thread and gives its result; nothing, at once, once released.
    std::optional<int> WaitForUserInterface(const std::function<int()>& work);

    QPointer<QObject> m_pProgressWindow;
    IProgressPage* m_pPage;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_bReleased = false;
    // The call the worker waits on (it waits on one at a time), handed over under m_mutex, never inside
    // the posted event, so that the hand-over is the mutex's.
    std::shared_ptr<PendingCall> m_pPendingCall;
};
