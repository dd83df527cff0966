/*
 * Runs one job at a time in a fixed-size dialog. Open clears the previous workers, disables Find,
 * hides every label, shows the window, starts a scan or delete worker on m_host and shows its
 * first counts. Worker notices arrive as custom event types in event(), which dispatches them to
 * the counts, the status line, the host's pending call and worker control. RunningWorker chooses
 * the worker by m_nActivity, so control and cancel act only while that names a job. The done
 * notice shows the final counts and starts a single-shot timer that hides the window. Cancel,
 * Escape and the close button all pause the worker, ask, stop it if confirmed, and resume it.
 */
#include "ui/progress/CWindowProgressUnDelete.h"

#include "engine/CDelEntriesThread.h"
#include "engine/CScanEntriesThread.h"
#include "engine/JobProtocol.h"
#include "engine/WorkerMessages.h"
#include "ui/common/CGroupFrame.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WindowMessages.h"
#include "ui/progress/IProgressPage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The window closes this long after the worker's end, so its last counts can be read.
constexpr int CLOSE_DELAY_MS = 300;

// Every line starts hidden; ShowCounts and OnWorkerStarted show the ones this file uses.
QLabel* AddTextLine(QWidget* pParent, int nId, int nY, const char* pszTemplateText) {
    auto* pLine =
        PlaceControl(new QLabel(QString::fromLatin1(pszTemplateText), pParent), nId, {14, nY, 230, 8});
    pLine->hide();
    return pLine;
}

bool IsTrashMove(const CDelEntriesThread& worker) {
    return worker.Mode() == CDelEntriesThread::MOVE_TO_TRASH;
}

// No separator is added: "Total number of files:" with 12 gives "Total number of files:12".
QString CountText(const char* pszLabel, std::int32_t nCount) {
    return QString::fromLatin1(pszLabel) + QString::number(nCount);
}

} // namespace

CWindowProgressUnDelete::CWindowProgressUnDelete(CAppData* pAppData, IProgressPage* pSearchPage,
                                                 QWidget* pOwner)
    : QDialog(pOwner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_pAppData(pAppData), m_pSearchPage(pSearchPage), m_host(this, pSearchPage) {
    setWindowTitle(QStringLiteral("Chronowisp"));
    setFixedSize(DialogUnitsToPixelsX(264), DialogUnitsToPixelsY(190));
    CreateControls();
    // Single-shot: one hide per job's end.
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(CLOSE_DELAY_MS);
    connect(&m_closeTimer, &QTimer::timeout, this, &CWindowProgressUnDelete::hide);
}

CWindowProgressUnDelete::~CWindowProgressUnDelete() {
    // From here this thread waits for the worker and serves it no more.
    m_host.Release();
    // This comes after Release, so a worker waiting on this thread is no longer blocked on it.
    // Stop acts only while m_nActivity names a job; the unique_ptr members then destroy the
    // workers.
    ApplyToRunningWorker(&CWorkerThread::Stop);
}

void CWindowProgressUnDelete::CreateControls() {
    PlaceControl(new CGroupFrame(QString(), this), -1, {3, 0, 255, 111});
    AddTextLine(this, 1199, 9, "1");
    m_pFirstCountLine = AddTextLine(this, 1202, 30, "2");
    m_pSecondCountLine = AddTextLine(this, 1203, 51, "3");
    AddTextLine(this, 1200, 72, "4");
    m_pStatusLine = AddTextLine(this, 1201, 93, "5");
    // Nothing in this file shows this frame or the progress bar again.
    PlaceControl(new CGroupFrame(QString(), this), 1220, {3, 117, 255, 33})->hide();
    auto* pBar = PlaceControl(new QProgressBar(this), 1198, {9, 131, 241, 10});
    pBar->setEnabled(false);
    pBar->hide();
    m_pCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), 15, {79, 157, 104, 14});
    connect(m_pCancel, &QPushButton::clicked, this, &CWindowProgressUnDelete::OnCancel);
    FitTextsToControls(*this);
}

void CWindowProgressUnDelete::Open(CAppData::Job nJob) {
    m_closeTimer.stop();
    // A new job: the worker of the last one has ended, its refresh long served.
    m_pScanThread.reset();
    m_pDelThread.reset();
    m_pSearchPage->DisableFind();
    for (QLabel* pLine : findChildren<QLabel*>()) {
        pLine->hide();
    }
    m_pCancel->setEnabled(true);
    if (parentWidget() != nullptr) {
        // Maps the owner's top-left corner to global coordinates, since the dialog is a top-level
        // window.
        move(parentWidget()->mapToGlobal(QPoint(0, 0)));
    }
    show();
    // StartWorker comes before ShowCounts: until then both worker pointers are null and ShowCounts
    // returns without showing anything.
    StartWorker(nJob);
    ShowCounts();
}

void CWindowProgressUnDelete::StartWorker(CAppData::Job nJob) {
    BeginJob(*m_pAppData, nJob);
    // Every job other than JOB_SEARCH starts a deletion worker.
    if (nJob == CAppData::JOB_SEARCH) {
        m_pScanThread = std::make_unique<CScanEntriesThread>(m_pAppData, m_pSearchPage->Criteria());
        m_pScanThread->Start(&m_host);
    } else {
        m_pDelThread = std::make_unique<CDelEntriesThread>(m_pAppData, m_pSearchPage->MarkedRowCount(),
                                                           m_pSearchPage->RemovalMode());
        m_pDelThread->Start(&m_host);
    }
}

CWorkerThread* CWindowProgressUnDelete::RunningWorker() const {
    // The choice follows the activity, not the pointers, so a worker whose pointer is still held
    // returns null when the activity names no job.
    switch (m_pAppData->m_nActivity) {
    case CAppData::JOB_SEARCH:
        return m_pScanThread.get();
    case CAppData::JOB_DELETE:
        return m_pDelThread.get();
    default:
        return nullptr;
    }
}

void CWindowProgressUnDelete::ApplyToRunningWorker(void (CWorkerThread::*pAction)()) {
    if (CWorkerThread* pWorker = RunningWorker()) {
        (pWorker->*pAction)();
    }
}

bool CWindowProgressUnDelete::event(QEvent* pEvent) {
    // Worker notices use custom numbers, so the type is compared as an int.
    switch (static_cast<int>(pEvent->type())) {
    case WM_WORKER_DONE:
        OnWorkerDone();
        return true;
    case WM_STOP_WORKER:
        ApplyToRunningWorker(&CWorkerThread::Stop);
        return true;
    case WM_SUSPEND_WORKER:
        ApplyToRunningWorker(&CWorkerThread::Pause);
        return true;
    case WM_RESUME_WORKER:
        ApplyToRunningWorker(&CWorkerThread::Resume);
        return true;
    case WM_RUN_WORKER_CALL:
        m_host.RunWorkerCall();
        return true;
    case WM_WORKER_STARTED:
        OnWorkerStarted();
        return true;
    case WM_WORKER_PROGRESS:
        OnWorkerProgress();
        return true;
    default:
        // All other events go to QDialog.
        return QDialog::event(pEvent);
    }
}

void CWindowProgressUnDelete::OnWorkerStarted() {
    const CWorkerThread* pWorker = RunningWorker();
    // With no running worker the status line is shown empty.
    m_pStatusLine->setText(pWorker != nullptr ? QString::fromStdString(pWorker->Status()) : QString());
    m_pStatusLine->show();
}

void CWindowProgressUnDelete::ShowCounts() {
    // Open resets both pointers and StartWorker sets one, so at most one branch applies.
    if (m_pScanThread) {
        m_pFirstCountLine->setText(CountText("Number of processed files:", m_pScanThread->ProcessedCount()));
        m_pSecondCountLine->setText(QStringLiteral("Found %1 files").arg(m_pScanThread->FoundCount()));
    } else if (m_pDelThread) {
        m_pFirstCountLine->setText(CountText("Total number of files:", m_pDelThread->TotalCount()));
        // The second line's wording follows the mode: trash moves and deletions are counted under
        // different labels.
        const QString strDone = IsTrashMove(*m_pDelThread)
                                    ? QStringLiteral("Number of files moved to the trash: %1")
                                    : QStringLiteral("Number of deleted files: %1");
        m_pSecondCountLine->setText(strDone.arg(m_pDelThread->DeletedCount()));
    } else {
        return;
    }
    m_pFirstCountLine->show();
    m_pSecondCountLine->show();
}

void CWindowProgressUnDelete::OnWorkerProgress() {
    // A notice handled once the worker is idle changes nothing: the done notice shows the final counts.
    if (RunningWorker() != nullptr) {
        ShowCounts();
    }
}

void CWindowProgressUnDelete::OnWorkerDone() {
    // The worker posts this after its last count; its last progress notice may come too late to show.
    ShowCounts();
    // The window hides CLOSE_DELAY_MS later unless the next Open stops the timer first.
    m_closeTimer.start();
}

void CWindowProgressUnDelete::reject() {
    // Escape asks instead of closing the dialog.
    OnCancel();
}

void CWindowProgressUnDelete::closeEvent(QCloseEvent* pEvent) {
    // The close button never closes the window; only the timer hides it.
    pEvent->ignore();
    OnCancel();
}

void CWindowProgressUnDelete::OnCancel() {
    CWorkerThread* pWorker = RunningWorker();
    // Without a running worker nothing is asked and the window waits for its timer.
    if (pWorker == nullptr) {
        return;
    }
    // Paused so the worker makes no progress while the question is open.
    pWorker->Pause();
    QString strQuestion = QStringLiteral("Do you want to terminate deleting?");
    if (m_pAppData->m_nActivity == CAppData::JOB_SEARCH) {
        strQuestion = QStringLiteral("Do you want to stop searching?");
    } else if (IsTrashMove(*m_pDelThread)) {
        strQuestion = QStringLiteral("Do you want to stop moving files to the trash?");
    }
    if (AskWarning(this, strQuestion)) {
        pWorker->Stop();
    }
    // Resume follows either answer, so the worker is never left paused by this question.
    pWorker->Resume();
}
