#pragma once

// The program's name as users see it: the main window's title (by which a second start finds the running
// copy), the tray tip, and the "%s" of several messages.
inline constexpr char DISPLAY_NAME[] = "Vetusweep";
