#include "ui/settings/CCheckPassword.h"

#include "app/CAppData.h"
#include "app/PromptCodes.h"
#include "ui/common/CModalRun.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool CCheckPassword::s_bPromptOpen = false;

CCheckPassword::CCheckPassword(CAppData& appData)
    : QDialog(nullptr,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_appData(appData) {
    setObjectName(QStringLiteral("140"));
    setWindowTitle(QStringLiteral("Enter password"));
    setFixedSize(DialogUnitsToPixelsX(166), DialogUnitsToPixelsY(38));
    CreateControls();
}

void CCheckPassword::CreateControls() {
    auto* pLabel = PlaceControl(new QLabel(QStringLiteral("Password"), this), -1, {5, 5, 40, 12});
    pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pEdit = PlaceControl(new QLineEdit(this), 1055, {55, 5, 100, 12});
    m_pEdit->setEchoMode(QLineEdit::Password);
    m_pEdit->setAccessibleName(pLabel->text());
    auto* pOk = PlaceControl(new QPushButton(QStringLiteral("Ok"), this), 1, {55, 17, 100, 12});
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, &CCheckPassword::OnOk);
    FitTextsToControls(*this);
    m_pEdit->setFocus();
}

int CCheckPassword::DoModal() {
    // The prompt already on screen alone decides; its flag stays set.
    if (s_bPromptOpen) {
        return ID_CANCEL;
    }
    s_bPromptOpen = true;
    // exec() blocks every other window of the program, as the lock should; the prompt's own boxes are
    // its children and stay usable. Esc and the close box reject, which ends as Cancel.
    const int nResult = CModalRun::Exec(*this);
    s_bPromptOpen = false;
    return nResult == QDialog::Accepted ? ID_OK : ID_CANCEL;
}

void CCheckPassword::OnOk() {
    const QString strText = m_pEdit->text();
    if (strText.isEmpty()) {
        ShowError(QStringLiteral("Please enter password."));
        return;
    }
    // The digest is of the UTF-8 bytes, as the password was stored.
    if (m_appData.VerifyPassword(strText.toStdString())) {
        accept();
        return;
    }
    ShowError(QStringLiteral("Wrong password."));
    m_pEdit->clear();
    m_pEdit->setFocus();
}

void CCheckPassword::ShowError(const QString& strText) {
    ShowMessageBox(this, QStringLiteral("Error"), QString(), strText, IDI_BOX_EXCLAMATION);
    // Not every window manager activates a box's parent again once the box ends; the prompt takes the
    // keyboard back itself.
    activateWindow();
}
