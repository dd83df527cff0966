#pragma once

#include "platform/FileIdentity.h"
#include "platform/FileTime.h"

#include <cstdint>

// What one statx call tells about a directory entry.
struct EntryStatus {
    enum Kind { KIND_FILE, KIND_FOLDER, KIND_LINK };

    Kind m_nKind = KIND_FILE;
    std::uint64_t m_nSize = 0;
    // Birth time where the file system reports one, else the last write time.
    FileTime m_ftCreated = 0;
    FileTime m_ftWritten = 0;
    FileTime m_ftAccessed = 0;
    FileIdentity m_identity;
};
