/*
 * Builds each kind of box on the thread of qApp and runs it there. A caller on another thread
 * blocks until the box closes, and the answer is passed back from that thread.
 */
#include "ui/common/MessageBoxes.h"

#include "app/PromptCodes.h"
#include "ui/common/CAnswerBox.h"
#include "ui/common/CAnswerBoxFull.h"
#include "ui/common/CMessageBox.h"
#include "ui/common/CModalRun.h"
#include "ui/common/UiThread.h"

#include <QApplication>
#include <cstdio>

void ShowMessageBox(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                    const QString& strText, BoxIcon nIcon) {
    // The lambda captures by reference. That holds because RunOnThreadOf returns only after the
    // lambda has run.
    RunOnThreadOf(qApp, [&] {
        // Once the program ends its dialogs nobody answers a box; the notice is not lost all the same.
        if (!CModalRun::MayOpen()) {
            // Only the title and text are written; the caption is left out.
            std::fprintf(stderr, "%s: %s\n", qPrintable(strTitle), qPrintable(strText));
            return;
        }
        // The box is built and destroyed inside the lambda, on the user-interface thread, as Qt
        // widgets require.
        CMessageBox box(pParent, strTitle, strCaption, strText, nIcon);
        box.Run();
    });
}

bool AskYesNo(QWidget* pParent, const QString& strTitle, const QString& strCaption, const QString& strText,
              BoxIcon nIcon) {
    return RunOnThreadOf(qApp, [&] {
               CAnswerBox box(pParent, strTitle, strCaption, strText, nIcon);
               // Any result but Accepted, including a box ended by CModalRun, counts as "No".
               return box.Run();
           }) == QDialog::Accepted;
}

void ShowWarning(QWidget* pParent, const QString& strText) {
    ShowMessageBox(pParent, QStringLiteral("Warning"), QString(), strText, IDI_BOX_EXCLAMATION);
}

bool AskWarning(QWidget* pParent, const QString& strText) {
    // The question icon is used here, unlike ShowWarning's exclamation.
    return AskYesNo(pParent, QStringLiteral("Warning"), QString(), strText, IDI_BOX_QUESTION);
}

AnswerCode AskChoice(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                     const QString& strText, BoxIcon nIcon, const ChoiceButtons& buttons) {
    return RunOnThreadOf(qApp, [&] {
        CAnswerBoxFull box(pParent, strTitle, strCaption, strText, nIcon, buttons);
        // Answer() is read while the box still exists. A rejected or ended box gives ANSWER_CANCEL
        // without consulting it.
        return box.Run() == QDialog::Accepted ? box.Answer() : ANSWER_CANCEL;
    });
}
