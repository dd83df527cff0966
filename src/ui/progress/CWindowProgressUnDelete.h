#pragma once

#include "app/CAppData.h"
#include "engine/CWorkerThread.h"
#include "ui/progress/CQtWorkerHost.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class CAppData;
class CDelEntriesThread;
class CScanEntriesThread;
class IProgressPage;
class QLabel;
class QPushButton;

// The small window in front of the program while a worker runs: it starts the worker the job protocol
// asks for, shows its counts from the start to the final ones, lets the user stop it after a question,
// and closes itself 300 ms after the worker's end. The object lives as long as the search page; its
// window is shown for one job.
class CWindowProgressUnDelete final : public QDialog {
    Q_OBJECT

public:
    CWindowProgressUnDelete(CAppData* pAppData, IProgressPage* pSearchPage, QWidget* pOwner = nullptr);
    ~CWindowProgressUnDelete() override;

    // Shows the window at its owner's top-left corner and begins nJob, a search or a deletion, with its
    // worker. The caller then sets the caption.
    void Open(CAppData::Job nJob);

protected:
    bool event(QEvent* pEvent) override;
    void reject() override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void CreateControls();
    void StartWorker(CAppData::Job nJob);
    // The worker m_nActivity names, or null when none runs.
    CWorkerThread* RunningWorker() const;
    // Stop, Pause or Resume for the running worker; nothing when none runs.
    void ApplyToRunningWorker(void (CWorkerThread::*pAction)());
    // Shows the counts of the worker this job started, running or ended.
    void ShowCounts();
    void OnWorkerStarted();
    void OnWorkerProgress();
    void OnWorkerDone();
    void OnCancel();

    CAppData* m_pAppData;
    IProgressPage* m_pSearchPage;
    CQtWorkerHost m_host;
    std::unique_ptr<CScanEntriesThread> m_pScanThread;
    std::unique_ptr<CDelEntriesThread> m_pDelThread;
    QPushButton* m_pCancel = nullptr;
    QLabel* m_pStatusLine = nullptr;
    QLabel* m_pFirstCountLine = nullptr;
    QLabel* m_pSecondCountLine = nullptr;
    // The close after a job's end; the next job's Open stops it, so it never hides that job's window.
    QTimer m_closeTimer;
};
