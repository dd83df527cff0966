#pragma once

#include <string>
#include <vector>

// How a search walks below its locations. A location that is a link is always followed: the user named it.
struct WalkOptions {
    // Enter links to folders found below a location, each folder at most once per search; otherwise a
    // link is listed as itself.
    bool m_bFollowLinks = false;
    // Never enter a folder on another file system than its location's.
    bool m_bOneFileSystem = false;
    // Names of files and folders (fnmatch patterns, such as ".git" or "*.keep") that are neither listed nor
    // entered.
    std::vector<std::string> m_arrExcludedNames;
};
