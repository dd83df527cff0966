/*
 * A notice box with a single Ok button: the base box lays out the icon and text, and PlaceButtons
 * puts the button below them at the top the base supplies. The button closes the box as accepted.
 */
#include "ui/common/CMessageBox.h"

#include "ui/common/DialogUnits.h"

#include <QPushButton>

CMessageBox::CMessageBox(QWidget* pParent, const QString& strTitle, const QString& strCaption,
                         const QString& strText, BoxIcon nIcon)
    : CBoxBase(pParent, strTitle, strCaption, strText, nIcon, false),
      m_pOk(new QPushButton(QStringLiteral("Ok"), this)) {
    setObjectName(QStringLiteral("103"));
    // The button's name "1" is its template id; the box's own name "103" is the template id.
    m_pOk->setObjectName(QStringLiteral("1"));
    m_pOk->setDefault(true);
    // Enter reaches the default button without it ever holding the focus.
    m_pOk->setFocusPolicy(Qt::NoFocus);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    // Called only after m_pOk exists, since PlaceButtons positions it.
    LayOut();
}

void CMessageBox::PlaceButtons(int nTop) {
    // Given in reference pixels, so with a base unit width of 7 the left edge and width become 700
    // / 6 rounded, 117 pixels.
    m_pOk->setGeometry(ScaledPixelsX(100), nTop, ScaledPixelsX(100), ScaledPixelsY(20));
}
