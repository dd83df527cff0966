#pragma once

// What a second start and the running copy say over the per-user socket: one request line, one answer
// line each, in ASCII.

// Answered with four digits, 1 or 0, separated by blanks: the main window exists, is visible, is minimised,
// and the program is locked (protected with a password and its window hidden).
inline constexpr char REQUEST_STATE[] = "STATE";
// Show the main window normally, restore it, or bring it to the front; answered with REPLY_OK.
inline constexpr char REQUEST_SHOW_NORMAL[] = "SHOWNORMAL";
inline constexpr char REQUEST_RESTORE[] = "RESTORE";
inline constexpr char REQUEST_FOREGROUND[] = "FOREGROUND";

inline constexpr char REPLY_OK[] = "OK";
inline constexpr char REPLY_UNKNOWN[] = "UNKNOWN";

// No request is longer; a longer line ends the connection.
inline constexpr int MAX_LINE_LENGTH = 64;
