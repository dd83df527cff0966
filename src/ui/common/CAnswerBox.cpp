/*
 * Builds the yes/no box on CBoxBase. The constructor makes both buttons, names them by their ids
 * and wires them to accept and reject. It then calls LayOut, which calls back PlaceButtons for
 * their geometry.
 */
#include "ui/common/CAnswerBox.h"

#include "ui/common/DialogUnits.h"

#include <QPushButton>

CAnswerBox::CAnswerBox(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                       const QString& strText, BoxIcon nIcon)
    : CBoxBase(pParent, strTitle, strCaption, strText, nIcon, false),
      m_pNo(new QPushButton(QStringLiteral("No"), this)),
      m_pYes(new QPushButton(QStringLiteral("Yes"), this)) {
    setObjectName(QStringLiteral("101"));
    setWindowFlag(Qt::WindowContextHelpButtonHint);
    m_pNo->setObjectName(QStringLiteral("2"));
    m_pNo->setDefault(true);
    m_pYes->setObjectName(QStringLiteral("1"));
    connect(m_pNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pYes, &QPushButton::clicked, this, &QDialog::accept);
    LayOut();
}

void CAnswerBox::PlaceButtons(int nTop) {
    // "Yes" sits on the left and "No" on the right, in reference-font pixels scaled to the current
    // font, at the nTop that LayOut gives.
    m_pYes->setGeometry(ScaledPixelsX(5), nTop, ScaledPixelsX(100), ScaledPixelsY(20));
    m_pNo->setGeometry(ScaledPixelsX(190), nTop, ScaledPixelsX(100), ScaledPixelsY(20));
}
