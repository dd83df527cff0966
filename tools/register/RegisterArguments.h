#pragma once

#include "RegisterRequest.h"

#include <string>
#include <vector>

// Reads the command line (program name excluded) into request: --install-location DIR and
// --launcher-file PATH, each once, as "--option value" or "--option=value"; relative paths are taken from
// the current folder. Gives an empty text on success, else what was wrong.
std::string ParseRegisterArguments(const std::vector<std::string>& arrArguments, RegisterRequest& request);

// The usage line shown with a bad argument.
std::string RegisterUsageText();
