#pragma once

#include <string>

// The absolute path of the running program's executable file, as the system knows it (links resolved);
// empty when the system does not tell.
std::string RunningProgramPath();
