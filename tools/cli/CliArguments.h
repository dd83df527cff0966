#pragma once

#include "FindRequest.h"

#include <string>
#include <vector>

// Reads the find command line (program name excluded) into request, starting from the search form's
// initial state with today as both dates. Gives an empty text on success, else what was wrong: the
// argument and what it accepts.
std::string ParseFindArguments(const std::vector<std::string>& arrArguments, FindRequest& request);

// The --version text: the program's version, as the About page shows it.
std::string FindVersionText();

// The --help text.
std::string FindUsageText();
