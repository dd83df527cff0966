#pragma once

#include "app/PromptCodes.h"
#include "ui/common/CBoxBase.h"

class QPushButton;

// A question with "Yes" (id 1), which accepts, and "No" (id 2), which like Esc and the close box rejects.
// "No" is the default button and first in tab order. Template id 101.
class CAnswerBox final : public CBoxBase {
public:
    CAnswerBox(QWidget* pParent, const QString& strTitle, const QString& strCaption, const QString& strText,
               BoxIcon nIcon);

private:
    void PlaceButtons(int nTop) override;

    QPushButton* m_pNo;
    QPushButton* m_pYes;
};
