#pragma once

#include "ui/common/CPage.h"
#include "update/CUpdateCheck.h"
#include "update/IUpdateProgressSink.h"

#include <cstdint>

class QPushButton;
class QTextBrowser;

// The check-for-updates page: "Check for updates" runs the version check exchange on its worker, and the
// read-only log box shows the worker's log as far as the check has come; "Cancel" and Esc offer to abort
// a running check. The worker reaches the page only by posted WM_UPDATE_PROGRESS events; a check still
// running when the page goes is aborted and joined first.
class CWindowHelpCheckUpdates final : public CPage, private IUpdateProgressSink {
    Q_OBJECT

public:
    static constexpr int IDD = 131;
    static constexpr int ID_LOG = 556;
    static constexpr int ID_PROGRESS = 557;
    static constexpr int ID_CHECK = 558;
    static constexpr int ID_CANCEL = 559;

    explicit CWindowHelpCheckUpdates(QWidget* pParent);
    ~CWindowHelpCheckUpdates() override;

    // Starts a check, the buttons turned to checking; nothing while one runs.
    void OnCheckForUpdates();
    // While a check runs, asks whether to abort it; Yes stops it, waits for its worker to end and turns
    // the buttons back to idle.
    void OnAbortCheck();
    // Whether a check runs (its worker marker is set).
    bool IsChecking() const { return m_check.IsRunning(); }
    // The text the last newer version offered to this version's users.
    std::string OfferedText() const { return m_check.OfferedText(); }

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void CreateControls();
    // On the worker's thread.
    void PostUpdateProgress(int nWParam) override;
    void OnUpdateProgress(std::intptr_t nWParam);
    void ShowLog(const QString& strText);
    void SetChecking(bool bChecking);

    CUpdateCheck m_check;
    QTextBrowser* m_pLog = nullptr;
    QPushButton* m_pCheck = nullptr;
    QPushButton* m_pCancel = nullptr;
};
