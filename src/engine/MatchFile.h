#pragma once

#include "engine/FileFacts.h"
#include "engine/SearchCriteria.h"

#include <cstdint>
#include <string>
#include <string_view>

// What MatchFile learns of a file on the way, for its result row.
struct MatchDetails {
    // The file's type text: its extension, lower case.
    std::string m_strType;
    // FileStampSeconds of the stamp the criteria test.
    std::int64_t m_tStamp = 0;
};

// Whether the file passes the type, size and date tests of the criteria. Makes no file-system call.
bool MatchFile(const SearchCriteria& criteria, const FileFacts& file, MatchDetails& details);

// The type test alone: a name that fails it fails MatchFile whatever the file's other facts, so the walk
// can pass over such a file without reading its status.
bool MatchFileType(const SearchCriteria& criteria, std::string_view name);
