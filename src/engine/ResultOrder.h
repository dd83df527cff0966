#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CAppData;

// How the results list compares two rows' texts in a column.
enum SortKind : int { SORT_NUMBER = 1, SORT_TEXT = 2, SORT_DATE = 3 };

// The columns N, Name, Type, Location, Size and Date.
constexpr int RESULT_COLUMN_COUNT = 6;
constexpr std::array<std::string_view, RESULT_COLUMN_COUNT> RESULT_HEADINGS = {"N",        "Name", "Type",
                                                                               "Location", "Size", "Date"};
constexpr std::array<int, RESULT_COLUMN_COUNT> RESULT_SORT_KINDS = {SORT_NUMBER, SORT_TEXT,   SORT_TEXT,
                                                                    SORT_TEXT,   SORT_NUMBER, SORT_DATE};

// The text result row nRow shows in column nColumn: its number nRow + 1, name, type, folder, size in bytes
// or date text; empty for another column.
std::string ResultCellText(const CAppData& appData, std::int32_t nRow, int nColumn);

// The number at the front of text, read as C's atol reads it: blanks, a sign, then digits up to the first
// other character; 0 without digits. A value beyond 64 bits gives the nearest 64-bit one.
std::int64_t ReadNumberText(std::string_view text);

// The order of two rows by their texts in the sorted column: negative, 0 or positive as the first comes
// before, with or after the second. nSignedKind is the column's SortKind, negated for descending order.
// Dates compare as calendar values; a text that is no date comes before every date. Another kind: 0.
int CompareRows(std::string_view first, std::string_view second, int nSignedKind);

// Sorts arrOrder, result rows in the list's order, by column nColumn in the order of CompareRows, ascending
// or descending; rows that compare equal keep their order. Every row must be in the table; another column
// leaves arrOrder as it is.
void SortResultOrder(const CAppData& appData, std::vector<std::int32_t>& arrOrder, int nColumn,
                     bool bAscending);
