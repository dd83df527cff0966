#pragma once

// The keys that name the pages of the page area everywhere: in the navigation tree, in WM_SHOWPAGE and in
// the main window's page map.
inline constexpr int PAGE_SETTINGS = 354;
inline constexpr int PAGE_DELETE_FILES = 398;
inline constexpr int PAGE_ABOUT = 388;
inline constexpr int PAGE_HELP = 385;
inline constexpr int PAGE_CHECK_UPDATES = 389;
