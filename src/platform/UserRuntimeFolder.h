#pragma once

#include <string>

// The folder for this user's run-time files (the single-instance lock and socket), ending with '/':
// $XDG_RUNTIME_DIR when it is an absolute path to a folder of this user that no one else may enter, else
// /tmp/vetusweep-<uid>/, made with that protection when missing. Empty when neither is safe to use.
std::string UserRuntimeFolder();

// Whether strFolder is a real folder (not a link) owned by this user with no access for anyone else.
bool IsPrivateFolder(const std::string& strFolder);
