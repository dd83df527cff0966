/*
 * Keeps a list of the dialogs running now, plus one flag saying whether dialogs are being ended.
 * Each CModalRun adds its dialog for its lifetime. EndAll sets the flag and rejects every listed
 * dialog, and AllowAgain clears it.
 */
#include "ui/common/CModalRun.h"

#include <QDialog>
#include <algorithm>
#include <vector>

namespace {

// User-interface thread only, like the dialogs.
std::vector<QPointer<QDialog>> s_arrOpen;
// While true, new CModalRun objects are refused and MayOpen answers false.
bool s_bEnding = false;

} // namespace

// The decision is made once, at construction, so the destructor removes only what this object
// added.
CModalRun::CModalRun(QDialog& dialog) : m_pDialog(&dialog), m_bAllowed(!s_bEnding) {
    if (m_bAllowed) {
        s_arrOpen.push_back(m_pDialog);
    }
}

CModalRun::~CModalRun() {
    if (m_bAllowed) {
        // The dialog is in the list because m_bAllowed was true when it was added.
        s_arrOpen.erase(std::find(s_arrOpen.begin(), s_arrOpen.end(), m_pDialog));
    }
}

int CModalRun::Exec(QDialog& dialog) {
    const CModalRun run(dialog);
    // A refused run never enters exec(), so callers see the same result as a Cancel.
    return run.Allowed() ? dialog.exec() : QDialog::Rejected;
}

bool CModalRun::MayOpen() {
    return !s_bEnding;
}

void CModalRun::EndAll() {
    s_bEnding = true;
    // Newest first: an inner dialog's loop runs above its caller's.
    const std::vector<QPointer<QDialog>> arrOpen = s_arrOpen;
    for (auto it = arrOpen.rbegin(); it != arrOpen.rend(); ++it) {
        // A dialog deleted since it was counted shows as null and is skipped.
        if (*it != nullptr) {
            (*it)->reject();
        }
    }
}

void CModalRun::AllowAgain() {
    s_bEnding = false;
}

bool CModalRun::AnyOpen() {
    return !s_arrOpen.empty();
}
