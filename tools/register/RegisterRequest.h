#pragma once

#include <string>

// What a vetusweep-register command line asks for.
struct RegisterRequest {
    // The installation folder, absolute and ending with '/'.
    std::string m_strInstallLocation;
    // Where the launcher entry is written, absolute.
    std::string m_strLauncherFile;
};
