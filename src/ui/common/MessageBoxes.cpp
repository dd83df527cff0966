#include "ui/common/MessageBoxes.h"

#include "engine/PromptCodes.h"
#include "ui/common/CAnswerBox.h"
#include "ui/common/CAnswerBoxFull.h"
#include "ui/common/CMessageBox.h"

#include <QApplication>
#include <QThread>
#include <functional>

namespace {

// Widgets live on the user-interface thread: another thread has the box run there and waits for it.
int RunOnUiThread(const std::function<int()>& fnRun) {
    if (QThread::currentThread() == qApp->thread()) {
        return fnRun();
    }
    int nResult = 0;
    QMetaObject::invokeMethod(
        qApp, [&] { nResult = fnRun(); }, Qt::BlockingQueuedConnection);
    return nResult;
}

} // namespace

void ShowMessageBox(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                    const QString& strText, int nIcon) {
    RunOnUiThread([&] {
        CMessageBox box(pParent, strTitle, strCaption, strText, nIcon);
        return box.Run();
    });
}

bool AskYesNo(QWidget* pParent, const QString& strTitle, const QString& strCaption, const QString& strText,
              int nIcon) {
    return RunOnUiThread([&] {
               CAnswerBox box(pParent, strTitle, strCaption, strText, nIcon);
               return box.Run();
           }) == QDialog::Accepted;
}

int AskChoice(QWidget* pParent, const QString& strTitle, const QString& strCaption, const QString& strText,
              int nIcon, const ChoiceButtons& buttons) {
    return RunOnUiThread([&] {
        CAnswerBoxFull box(pParent, strTitle, strCaption, strText, nIcon, buttons);
        return box.Run() == QDialog::Accepted ? box.Answer() : ANSWER_CANCEL;
    });
}
