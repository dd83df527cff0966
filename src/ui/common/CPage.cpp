#include "ui/common/CPage.h"

#include "ui/common/DialogUnits.h"

CPage::CPage(int nId, QSize preferredSize, QWidget* pParent)
    : QWidget(pParent), m_preferredSize(ScaledSize(preferredSize)) {
    setObjectName(QString::number(nId));
    // A page covers the page area whole, which paints nothing of its own.
    setAutoFillBackground(true);
    hide();
}
