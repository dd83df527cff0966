#pragma once

#include <string>

// The entry through which the desktop session starts a program when the user logs in (XDG autostart).

// The entry's path for the program of that display name: autostart/ in the XDG config folder, then the
// name with its blanks removed and ".desktop".
std::string AutostartEntryPath(const std::string& strDisplayName);
// Writes the entry that starts the program at strExecPath, whole or not at all, making its folders when
// missing; false when it could not be written, or when strExecPath is empty.
bool WriteAutostartEntry(const std::string& strDisplayName, const std::string& strExecPath);
// Removes the entry; false only when one is there and stays.
bool RemoveAutostartEntry(const std::string& strDisplayName);
