#pragma once

// What a second start learns of the running copy's main window.
struct RunningWindowState {
    bool m_bExists = false;
    bool m_bVisible = false;
    bool m_bMinimized = false;
};
