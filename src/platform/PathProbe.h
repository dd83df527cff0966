#pragma once

#include <string>

// Whether anything exists at path (links followed). An entry that exists but cannot be reached for lack
// of access counts as existing: only "no such entry" answers no.
bool PathExists(const std::string& strPath);
