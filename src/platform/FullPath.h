#pragma once

#include <string>

// The absolute path of strPath with every link and "." or ".." resolved, so that two spellings of one
// folder give one text. A path that cannot be resolved (it does not exist) gives its absolute spelling.
std::string FullPath(const std::string& strPath);
