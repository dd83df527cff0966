#pragma once

#include "FindRequest.h"
#include "app/CAppData.h"
#include "engine/ListedFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Writes the result table (N, Name, Type, Location, Size, Date) aligned under a heading line, then the
// total line.
void WriteTable(std::FILE* pOut, const CAppData& appData);
// The formats that need no column widths are written a row at a time, as the search finds them: the
// heading line (none for null), then each row; null writes the full path ended by a NUL byte.
void WriteHeading(std::FILE* pOut, FindRequest::Format nFormat);
void WriteRow(std::FILE* pOut, const ListedFile& file, FindRequest::Format nFormat);
// "Total number of found files: " and the found count.
std::string TotalLine(const CAppData& appData);
// The columns a text takes on a terminal: two for a wide character, none for a combining one.
std::size_t DisplayWidth(std::string_view text);

// Appends a field for the eye: bytes that are not UTF-8, control characters and backslash as escapes.
void AppendVisibleField(std::string& strOut, std::string_view field);
