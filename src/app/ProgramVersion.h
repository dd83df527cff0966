#pragma once

// The program's version, major and minor: shown on the About page and compared by the update check.
inline constexpr int PROGRAM_VERSION_MAJOR = 1;
inline constexpr int PROGRAM_VERSION_MINOR = 0;
