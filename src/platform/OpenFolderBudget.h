#pragma once

#include <cstddef>

// How many folders one job may hold open at once: half the process's open-file limit, leaving the rest
// to the program, and never more than a walk gains from.
std::size_t OpenFolderBudget();
