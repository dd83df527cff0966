#pragma once

#include <string>

// The Exec= value that runs the program at strPath with no arguments, as the Desktop Entry rules write
// it: quoted when it holds a reserved character, '%' doubled, then escaped as a string value.
std::string DesktopEntryExecQuote(const std::string& strPath);

// The whole text of the least entry that runs the program at strExecPath: its type, its name (escaped as a
// string value) and its command.
std::string DesktopEntryRunText(const std::string& strName, const std::string& strExecPath);

// The whole text of a launcher entry for an application that runs the program at strExecPath; name,
// icon and comment are escaped as string values.
std::string DesktopEntryText(const std::string& strName, const std::string& strExecPath,
                             const std::string& strIcon, const std::string& strComment);
