#pragma once

#include "app/PromptCodes.h"
#include "engine/ChoiceButtons.h"
#include "ui/common/CBoxBase.h"

#include <array>

class QPushButton;

// A question with five buttons labelled and enabled by the caller; each stores its ANSWER_* code and ends
// the box, rejected for Cancel (position 2, id 2) and accepted for the others. Position 3 is the default
// button. Template id 142.
class CAnswerBoxFull final : public CBoxBase {
public:
    CAnswerBoxFull(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                   const QString& strText, BoxIcon nIcon, const ChoiceButtons& buttons);

    // The code of the button pressed; ANSWER_CANCEL while none has been.
    AnswerCode Answer() const { return m_nAnswer; }

private:
    void PlaceButtons(int nTop) override;
    void Press(int nPosition);

    std::array<QPushButton*, 5> m_arrButtons{};
    AnswerCode m_nAnswer;
};
