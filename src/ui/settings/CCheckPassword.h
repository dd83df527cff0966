#pragma once

#include <QDialog>

class CAppData;
class QLineEdit;

// The password prompt that guards the locked program: it ends with ID_OK only once the typed text verifies
// against the stored digest. Callers construct one, run it once with DoModal and destroy it.
class CCheckPassword final : public QDialog {
    Q_OBJECT

public:
    static constexpr int ID_OK = 1;
    static constexpr int ID_CANCEL = 2;

    // The prompt has no owner window; appData holds the digest and must outlive the prompt.
    explicit CCheckPassword(CAppData& appData);

    // Runs the prompt application-modally until it ends: ID_OK when the password verified, ID_CANCEL for
    // Esc, the close box, or another prompt of this process already open (this one then never shows).
    int DoModal();
    // Whether a prompt of this process is on screen.
    static bool IsPromptOpen() { return s_bPromptOpen; }

private:
    void CreateControls();
    void OnOk();
    // A notice over the prompt; the prompt is active again once it ends.
    void ShowError(const QString& strText);

    static bool s_bPromptOpen;

    CAppData& m_appData;
    QLineEdit* m_pEdit = nullptr;
};
