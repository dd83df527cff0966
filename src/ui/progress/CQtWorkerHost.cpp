#include "ui/progress/CQtWorkerHost.h"

#include "ui/common/CMessageBoxSink.h"
#include "ui/common/EngineText.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/UiThread.h"
#include "ui/progress/IProgressPage.h"

#include <QCoreApplication>
#include <QEvent>

CQtWorkerHost::CQtWorkerHost(QObject* pProgressWindow, IProgressPage* pPage)
    : m_pProgressWindow(pProgressWindow), m_pPage(pPage) {}

void CQtWorkerHost::SendWorkerMessage(int nMessage) {
    // Delivered in turn with the notices posted before it.
    RunOnThreadOf(m_pProgressWindow, [this, nMessage] {
        QEvent event(static_cast<QEvent::Type>(nMessage));
        QCoreApplication::sendEvent(m_pProgressWindow, &event);
    });
}

void CQtWorkerHost::PostWorkerMessage(int nMessage) {
    QCoreApplication::postEvent(m_pProgressWindow, new QEvent(static_cast<QEvent::Type>(nMessage)));
}

int CQtWorkerHost::AskChoice(const std::string& strTitle, const std::string& strCaption,
                             const std::string& strText, int nIcon, const ChoiceButtons& buttons) {
    return ::AskChoice(nullptr, EngineText(strTitle), EngineText(strCaption), EngineText(strText), nIcon,
                       buttons);
}

void CQtWorkerHost::ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                                   const std::string& strText, int nIcon) {
    CMessageBoxSink().ShowMessageBox(strTitle, strCaption, strText, nIcon);
}

void CQtWorkerHost::RefreshResults() {
    RunOnThreadOf(m_pProgressWindow, [this] { m_pPage->RefreshResults(); });
}
