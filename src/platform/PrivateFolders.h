#pragma once

#include <string>

// Makes the folder and its missing parents; each one made is private to its owner (mode 0700), as the
// XDG rules ask of folders made for a user's data. Gives 0, or the errno of the step that failed
// (ENOTDIR when the name is taken by something that is no folder).
int MakePrivateFolders(const std::string& strFolder);
