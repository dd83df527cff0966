#pragma once

#include "platform/ProgramPath.h"
#include "ui/common/CPage.h"

#include <string>

class CAppData;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The settings page: start with the desktop session, and protection with a password typed twice. Changes
// wait on the page until Apply stores them in the application data, the session's autostart entry and
// settings.dat; Reset drops them. The fields never hold the password: while protection is on both show a
// masked placeholder, the first 8 characters of the stored digest.
class CWindowSettings final : public CPage {
    Q_OBJECT

public:
    static constexpr int IDD = 107;
    static constexpr int ID_START_WITH_SESSION = 694;
    static constexpr int ID_PROTECT = 697;
    static constexpr int ID_PASSWORD = 698;
    static constexpr int ID_CONFIRMATION = 699;
    static constexpr int ID_APPLY = 683;
    static constexpr int ID_RESET = 695;

    // appData holds the preferences and must outlive the page; strProgramPath is the program the autostart
    // entry starts, by default the running one.
    CWindowSettings(CAppData& appData, QWidget* pParent, std::string strProgramPath = RunningProgramPath());

    // Drops the changes not applied: the page shows the application data again, Apply and Reset disabled.
    void OnReset();
    // Whether a command that leaves the page may go on: true at once when no change waits for Apply;
    // otherwise asks over pParent, and Yes resets the page and gives true, No keeps the changes and gives
    // false.
    bool ConfirmDiscardSettings(QWidget* pParent);

private:
    void CreateControls();
    void ReloadFromAppData();
    void UpdatePasswordFields();
    void MarkChanged();
    void ClearChanged();
    void OnApply();
    // What the password fields hold while the page shows the stored password.
    QString StoredPlaceholder() const;
    void ShowInPasswordFields(const QString& strText);

    CAppData& m_appData;
    std::string m_strProgramPath;
    QCheckBox* m_pStartCheck = nullptr;
    QCheckBox* m_pProtectCheck = nullptr;
    QLineEdit* m_pPassword = nullptr;
    QLineEdit* m_pConfirmation = nullptr;
    QPushButton* m_pApply = nullptr;
    QPushButton* m_pReset = nullptr;
    bool m_bChanged = false;
    // The start choice as last loaded or applied; the autostart entry is touched only when it changes.
    bool m_bStartBaseline = false;
};
