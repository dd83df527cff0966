/*
 * Builds the five-button box. The constructor walks the positions in TAB_ORDER, so creation order
 * sets tab order. Each button gets the caller's label and enabled state, its id from BUTTON_IDS,
 * and is stored by position. Press maps a position to its answer through CHOICE_ANSWERS and ends
 * the dialog; PlaceButtons lines the buttons up left to right by position.
 */
#include "ui/common/CAnswerBoxFull.h"

#include "app/PromptCodes.h"
#include "ui/common/DialogUnits.h"

#include <QPushButton>

namespace {

// The buttons' control ids by position, and the positions in tab order.
constexpr std::array<int, 5> BUTTON_IDS{1, 18, 2, 20, 19};
// Buttons are created in this order of positions, which gives the ids 1, 2, 18, 20, 19 in tab
// order.
constexpr std::array<int, 5> TAB_ORDER{0, 2, 1, 3, 4};
constexpr int DEFAULT_POSITION = 3;

} // namespace

CAnswerBoxFull::CAnswerBoxFull(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                               const QString& strText, BoxIcon nIcon, const ChoiceButtons& buttons)
    : CBoxBase(pParent, strTitle, strCaption, strText, nIcon, true), m_nAnswer(ANSWER_CANCEL) {
    setObjectName(QStringLiteral("142"));
    setWindowFlag(Qt::WindowContextHelpButtonHint);
    for (const int nPosition : TAB_ORDER) {
        auto* pButton = new QPushButton(QString::fromStdString(buttons.m_arrLabels[nPosition]), this);
        pButton->setObjectName(QString::number(BUTTON_IDS[nPosition]));
        pButton->setEnabled(buttons.m_arrEnabled[nPosition]);
        connect(pButton, &QPushButton::clicked, this, [this, nPosition] { Press(nPosition); });
        m_arrButtons[nPosition] = pButton;
    }
    m_arrButtons[DEFAULT_POSITION]->setDefault(true);
    LayOut();
}

void CAnswerBoxFull::PlaceButtons(int nTop) {
    for (int i = 0; i < static_cast<int>(m_arrButtons.size()); ++i) {
        // For example, position 3 starts at 5 + 105 × 3 = 320 reference pixels; buttons 100 wide
        // leave gaps of 5.
        m_arrButtons[i]->setGeometry(ScaledPixelsX(5 + 105 * i), nTop, ScaledPixelsX(100), ScaledPixelsY(25));
    }
}

void CAnswerBoxFull::Press(int nPosition) {
    m_nAnswer = CHOICE_ANSWERS[nPosition];
    // Only the Cancel answer rejects. Esc and the close box reject without Press, so they too
    // leave m_nAnswer at its initial ANSWER_CANCEL.
    done(m_nAnswer == ANSWER_CANCEL ? QDialog::Rejected : QDialog::Accepted);
}
