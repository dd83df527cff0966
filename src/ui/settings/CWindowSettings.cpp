/*
 * Shows and edits two preferences, starting with the desktop session and password protection, and
 * tracks whether the user has changed anything not yet applied. User edits call MarkChanged, which
 * enables Apply and Reset. Apply checks the password pair, writes the choices into the application
 * data, touches the autostart entry only when the start choice differs from m_bStartBaseline, then
 * saves and clears the change state. Reset and construction both refill the controls from the
 * application data.
 */
#include "ui/settings/CWindowSettings.h"

#include "app/CAppData.h"
#include "app/DisplayName.h"
#include "platform/AutostartEntry.h"
#include "ui/common/CGroupFrame.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The page's content size in pixels, which the main window keeps as its least room.
constexpr QSize PREFERRED_SIZE(480, 350);
// Count of leading digest characters shown in the password fields; substr stops at the digest's
// end, so a shorter digest is shown whole.
constexpr int PLACEHOLDER_LENGTH = 8;
// The id of frames and texts that nothing refers to.
constexpr int ID_STATIC = -1;

QCheckBox* AddCheckBox(QWidget* pParent, int nId, const QString& strText, const QRect& rect) {
    return PlaceControl(new QCheckBox(strText, pParent), nId, rect);
}

QLineEdit* AddPasswordEdit(QWidget* pParent, int nId, const QRect& rect) {
    auto* pEdit = PlaceControl(new QLineEdit(pParent), nId, rect);
    pEdit->setEchoMode(QLineEdit::Password);
    return pEdit;
}

QPushButton* AddDisabledButton(QWidget* pParent, int nId, const QString& strText, const QRect& rect) {
    auto* pButton = PlaceControl(new QPushButton(strText, pParent), nId, rect);
    pButton->setEnabled(false);
    return pButton;
}

} // namespace

CWindowSettings::CWindowSettings(CAppData& appData, QWidget* pParent, std::string strProgramPath)
    : CPage(IDD, PREFERRED_SIZE, pParent), m_appData(appData), m_strProgramPath(std::move(strProgramPath)) {
    // The controls must exist before ReloadFromAppData writes into them.
    CreateControls();
    ReloadFromAppData();
}

void CWindowSettings::CreateControls() {
    PlaceControl(new CGroupFrame(QString(), this), ID_STATIC, {4, 0, 309, 24});
    m_pStartCheck =
        AddCheckBox(this, ID_START_WITH_SESSION, QStringLiteral("Start at login"), {11, 10, 76, 8});
    PlaceControl(new CGroupFrame(QString(), this), ID_STATIC, {4, 23, 309, 40});
    m_pProtectCheck =
        AddCheckBox(this, ID_PROTECT, QStringLiteral("Protect with password"), {11, 31, 188, 8});
    m_pPassword = AddPasswordEdit(this, ID_PASSWORD, {11, 45, 85, 12});
    m_pPassword->setAccessibleName(QStringLiteral("Password"));
    PlaceControl(new QLabel(QStringLiteral("(re-enter password)"), this), ID_STATIC, {149, 42, 67, 8});
    m_pConfirmation = AddPasswordEdit(this, ID_CONFIRMATION, {221, 45, 85, 12});
    m_pConfirmation->setAccessibleName(QStringLiteral("Re-enter password"));
    m_pApply = AddDisabledButton(this, ID_APPLY, QStringLiteral("Apply"), {9, 68, 60, 12});
    m_pReset = AddDisabledButton(this, ID_RESET, QStringLiteral("Reset"), {248, 68, 60, 12});
    FitTextsToControls(*this);

    // clicked and textEdited come from the user only, so the page's own filling never counts as a change.
    connect(m_pStartCheck, &QCheckBox::clicked, this, &CWindowSettings::MarkChanged);
    // The fields' enabled state follows the box before the change is marked, so unchecking greys
    // them at once.
    connect(m_pProtectCheck, &QCheckBox::clicked, this, [this] {
        UpdatePasswordFields();
        MarkChanged();
    });
    connect(m_pPassword, &QLineEdit::textEdited, this, &CWindowSettings::MarkChanged);
    connect(m_pConfirmation, &QLineEdit::textEdited, this, &CWindowSettings::MarkChanged);
    connect(m_pApply, &QPushButton::clicked, this, &CWindowSettings::OnApply);
    connect(m_pReset, &QPushButton::clicked, this, &CWindowSettings::OnReset);
}

void CWindowSettings::ReloadFromAppData() {
    // The start choice is taken from the stored value, and OnApply compares against it to decide
    // whether the autostart entry needs writing or removing.
    m_bStartBaseline = m_appData.m_bStartWithWindows != 0;
    m_pStartCheck->setChecked(m_bStartBaseline);
    m_pProtectCheck->setChecked(m_appData.m_bPasswordProtect != 0);
    // Empty while protection is off, since StoredPlaceholder reads the stored flag.
    ShowInPasswordFields(StoredPlaceholder());
    // setChecked emits no clicked signal, so the fields' enabled state is set here by hand.
    UpdatePasswordFields();
}

void CWindowSettings::UpdatePasswordFields() {
    const bool bProtect = m_pProtectCheck->isChecked();
    m_pPassword->setEnabled(bProtect);
    m_pConfirmation->setEnabled(bProtect);
}

void CWindowSettings::MarkChanged() {
    m_bChanged = true;
    m_pApply->setEnabled(true);
    m_pReset->setEnabled(true);
}

void CWindowSettings::ClearChanged() {
    m_bChanged = false;
    m_pApply->setEnabled(false);
    m_pReset->setEnabled(false);
}

void CWindowSettings::OnReset() {
    ReloadFromAppData();
    ClearChanged();
}

void CWindowSettings::OnApply() {
    const bool bStart = m_pStartCheck->isChecked();
    const bool bProtect = m_pProtectCheck->isChecked();
    const QString strPassword = m_pPassword->text();
    // Both checks run before anything is written, so a refused Apply leaves the application data
    // untouched and Apply still enabled.
    if (bProtect && strPassword.isEmpty()) {
        ShowWarning(this, QStringLiteral("Protected password is empty. Please try again."));
        return;
    }
    if (bProtect && strPassword != m_pConfirmation->text()) {
        ShowWarning(this, QStringLiteral("The confirmation protected password is wrong. Please try again."));
        return;
    }
    // Stored on every Apply, even when the start choice did not change.
    m_appData.m_bStartWithWindows = bStart ? 1 : 0;
    if (bStart != m_bStartBaseline) {
        // Starting with the session is a convenience: a failure to change the entry is not worth a box.
        if (bStart) {
            WriteAutostartEntry(DISPLAY_NAME, m_strProgramPath);
        } else {
            RemoveAutostartEntry(DISPLAY_NAME);
        }
        m_bStartBaseline = bStart;
    }
    // The placeholder left in the fields, untouched or typed back, keeps the stored password: taken as a
    // new one it would lock the user out with a password never typed.
    if (bProtect && strPassword != StoredPlaceholder()) {
        m_appData.SetPassword(strPassword.toStdString());
    }
    m_appData.m_bPasswordProtect = bProtect ? 1 : 0;
    if (!bProtect) {
        // Turning protection off drops the digest, so turning it on again later shows empty fields
        // and needs a new password.
        m_appData.m_strPasswordDigest.clear();
    }
    // Computed after the new flag and digest, so the fields show the new digest's prefix, or
    // nothing when protection is off.
    ShowInPasswordFields(StoredPlaceholder());
    m_appData.SaveSettings();
    ClearChanged();
}

bool CWindowSettings::ConfirmDiscardSettings(QWidget* pParent) {
    if (!m_bChanged) {
        return true;
    }
    if (!AskWarning(pParent, QStringLiteral("You didn't apply any changes. Do you want to reset them?"))) {
        return false;
    }
    // OnReset both refills the controls and clears m_bChanged, so a later call returns true
    // without asking.
    OnReset();
    return true;
}

QString CWindowSettings::StoredPlaceholder() const {
    if (m_appData.m_bPasswordProtect == 0) {
        return QString();
    }
    return QString::fromStdString(m_appData.m_strPasswordDigest.substr(0, PLACEHOLDER_LENGTH));
}

void CWindowSettings::ShowInPasswordFields(const QString& strText) {
    m_pPassword->setText(strText);
    m_pConfirmation->setText(strText);
}
