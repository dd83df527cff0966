#pragma once

#include "FindRequest.h"
#include "app/CAppData.h"

#include <cstdio>
#include <string>
#include <string_view>

// Writes the result table (N, Name, Type, Location, Size, Date) under a heading line, then
// "Total number of found files: " and the found count.
void WriteResults(std::FILE* pOut, const CAppData& appData, FindRequest::Format nFormat);

// A field as tsv carries it: tab, line feed, carriage return and backslash escaped, other bytes as they are.
std::string TsvField(std::string_view field);
// A field as RFC 4180 carries it: quoted, quotes doubled, when it holds a comma, quote or line break.
std::string CsvField(std::string_view field);
// A field for the eye: bytes that are not UTF-8 and control characters written as escapes.
std::string VisibleField(std::string_view field);
