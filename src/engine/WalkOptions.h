#pragma once

#include "platform/FolderReadAhead.h"

#include <cstddef>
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
    // Threads that read the folders the walk enters next while it works, so that a tree not in the
    // cache is read many folders at a time; none reads one folder at a time.
    std::size_t m_nReadAheadThreads = FolderReadAhead::DEFAULT_THREADS;
    // Warm the folders ahead even while the tree is in memory, where the threads otherwise rest.
    bool m_bReadAheadAlways = false;
};
