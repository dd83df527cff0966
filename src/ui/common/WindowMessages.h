#pragma once

// The fixed numbers of the messages between the main window and its parts (the workers' are in
// engine/WorkerMessages.h).
inline constexpr int WM_DIVIDERMOVED = 10002;
inline constexpr int WM_UPDATE_PROGRESS = 10024;
inline constexpr int WM_SHOWPAGE = 10035;
