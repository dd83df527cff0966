#pragma once

#include "app/PromptCodes.h"
#include "ui/common/CBoxBase.h"

class QPushButton;

// A notice with one "Ok" button (id 1); Esc and the close box end it too. Template id 103.
class CMessageBox final : public CBoxBase {
public:
    CMessageBox(QWidget* pParent, const QString& strTitle, const QString& strCaption, const QString& strText,
                BoxIcon nIcon);

private:
    void PlaceButtons(int nTop) override;

    QPushButton* m_pOk;
};
