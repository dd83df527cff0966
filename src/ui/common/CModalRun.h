#pragma once

#include <QPointer>

class QDialog;

// One dialog waiting for the user in a loop of its own: a message box, the password prompt, the folder
// chooser. Every one open is known, so that the program, before it ends, can end them all as Cancel and
// let their callers return first: a window destroyed under an open dialog's loop takes the dialog, or its
// caller's page, with it.
class CModalRun final {
public:
    // Counts dialog as open for the object's life, unless the program is ending its dialogs: the caller
    // then must not show it and takes Cancel (Allowed() is false).
    explicit CModalRun(QDialog& dialog);
    ~CModalRun();
    CModalRun(const CModalRun&) = delete;
    CModalRun& operator=(const CModalRun&) = delete;

    bool Allowed() const { return m_bAllowed; }

    // Runs dialog with QDialog::exec() as one open dialog; QDialog::Rejected without showing it while the
    // program ends its dialogs.
    static int Exec(QDialog& dialog);
    // Whether a dialog may open now.
    static bool MayOpen();
    // Ends every open dialog as Cancel, and any asked for later at once, until AllowAgain.
    static void EndAll();
    static void AllowAgain();
    // Whether any dialog is open.
    static bool AnyOpen();

private:
    QPointer<QDialog> m_pDialog;
    bool m_bAllowed;
};
