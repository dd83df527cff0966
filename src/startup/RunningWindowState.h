#pragma once

// What a second start learns of the running copy's main window.
struct RunningWindowState {
    bool m_bExists = false;
    bool m_bVisible = false;
    bool m_bMinimized = false;
    // The running copy's own word: its window may be shown only after the password.
    bool m_bLocked = false;
};
