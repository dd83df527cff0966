#pragma once

#include "app/PromptCodes.h"
#include "engine/ChoiceButtons.h"

#include <QString>

class QWidget;

// The program's notice and question boxes. Each runs modally and returns when it closes; any thread may
// call them: off the user-interface thread the box runs there and the caller waits for the answer. A box
// without a parent blocks no other window. nIcon is IDI_BOX_EXCLAMATION or IDI_BOX_QUESTION.

// A notice with "Ok"; on standard error instead while the program ends its dialogs (CModalRun).
void ShowMessageBox(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                    const QString& strText, BoxIcon nIcon);
// A question with "Yes" and "No"; true only for "Yes".
bool AskYesNo(QWidget* pParent, const QString& strTitle, const QString& strCaption, const QString& strText,
              BoxIcon nIcon);
// A notice titled "Warning" with the exclamation icon and no caption: how the pages refuse a command.
void ShowWarning(QWidget* pParent, const QString& strText);
// A question titled "Warning" with the question icon and no caption; true only for "Yes".
bool AskWarning(QWidget* pParent, const QString& strText);
// Five buttons labelled and enabled as given; the ANSWER_* code of the button pressed, ANSWER_CANCEL (0)
// for Esc and the close box.
AnswerCode AskChoice(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                     const QString& strText, BoxIcon nIcon, const ChoiceButtons& buttons);
