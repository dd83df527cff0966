#pragma once

#include "engine/IWorkerHost.h"

#include <QPointer>

class IProgressPage;
class QObject;

// The worker host of the windows: notices become events with the fixed WM_WORKER_* numbers delivered to
// the progress window, boxes run on the user-interface thread, and RefreshResults runs there too. Every
// call that waits returns once the user-interface thread has done the work.
class CQtWorkerHost final : public IWorkerHost {
public:
    CQtWorkerHost(QObject* pProgressWindow, IProgressPage* pPage);

    void SendWorkerMessage(int nMessage) override;
    void PostWorkerMessage(int nMessage) override;
    int AskChoice(const std::string& strTitle, const std::string& strCaption, const std::string& strText,
                  int nIcon, const ChoiceButtons& buttons) override;
    void ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                        const std::string& strText, int nIcon) override;
    void RefreshResults() override;

private:
    QPointer<QObject> m_pProgressWindow;
    IProgressPage* m_pPage;
};
