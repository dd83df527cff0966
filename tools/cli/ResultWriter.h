#pragma once

#include "FindRequest.h"
#include "app/CAppData.h"

#include <cstdio>
#include <string>
#include <string_view>

// Writes the result table (N, Name, Type, Location, Size, Date) under a heading line, then
// "Total number of found files: " and the found count.
void WriteResults(std::FILE* pOut, const CAppData& appData, FindRequest::Format nFormat);

// Appends a field as tsv carries it: tab, line feed, carriage return and backslash escaped, other bytes
// as they are.
void AppendTsvField(std::string& strOut, std::string_view field);
// Appends a field as RFC 4180 carries it: quoted, quotes doubled, when it holds a comma, quote or line break.
void AppendCsvField(std::string& strOut, std::string_view field);
// Appends a field for the eye: bytes that are not UTF-8, control characters and backslash as escapes.
void AppendVisibleField(std::string& strOut, std::string_view field);
