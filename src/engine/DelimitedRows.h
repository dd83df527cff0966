#pragma once

#include "engine/ListedFile.h"
#include "engine/ResultOrder.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CAppData;

// How result rows are written as text that other programs read: tab-separated, or CSV as RFC 4180 gives it.
enum class RowDelimiting { TSV, CSV };

// Room for a 64-bit number's digits.
using NumberBuffer = std::array<char, 24>;

// The texts of a listed file's six columns; its number and size are written into the caller's buffers.
std::array<std::string_view, RESULT_COLUMN_COUNT> ListedFields(const ListedFile& file, NumberBuffer& number,
                                                               NumberBuffer& size);
// Result row nRow of the table as the list shows it, numbered nRow + 1.
ListedFile ListedResultRow(const CAppData& appData, std::int32_t nRow);

// The heading line N, Name, Type, Location, Size, Date, and a file's row, each with its line end: "\n"
// for tsv, "\r\n" for csv.
std::string DelimitedHeading(RowDelimiting nDelimiting);
std::string DelimitedRow(const ListedFile& file, RowDelimiting nDelimiting);

// Appends a field as tsv carries it: tab, line feed, carriage return and backslash escaped, other bytes
// as they are.
void AppendTsvField(std::string& strOut, std::string_view field);
// Appends a field as RFC 4180 carries it: quoted, quotes doubled, when it holds a comma, quote or line break.
void AppendCsvField(std::string& strOut, std::string_view field);
