#pragma once

#include "platform/FileTime.h"

#include <cstdint>
#include <string_view>

// What MatchFile needs to know of one file, all from the walk's listing and status call.
struct FileFacts {
    std::string_view m_name;
    std::uint64_t m_nSize = 0;
    FileTime m_ftCreated = 0;
    FileTime m_ftWritten = 0;
    FileTime m_ftAccessed = 0;
};
