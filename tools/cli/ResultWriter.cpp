/*
 * Turns the search results into text for the terminal or for scripts. The table gathers every row
 * first, escaping each field through AppendVisibleField, so that column widths can be measured in
 * terminal columns with DisplayWidth before any line is padded. The TSV, CSV and null formats go
 * out a row at a time through WriteHeading and WriteRow, with DelimitedHeading and DelimitedRow
 * doing the delimiting.
 */
#include "ResultWriter.h"

#include "engine/DelimitedRows.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <vector>

namespace {

using Row = std::array<std::string, RESULT_COLUMN_COUNT>;

void WriteText(std::FILE* pOut, const std::string& strText) {
    std::fwrite(strText.data(), 1, strText.size(), pOut);
}

RowDelimiting DelimitingOf(FindRequest::Format nFormat) {
    return nFormat == FindRequest::FORMAT_CSV ? RowDelimiting::CSV : RowDelimiting::TSV;
}

// Two lowercase hex digits of the byte: 0x1B gives "\x1b".
std::string HexEscape(unsigned char c) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    return {'\\', 'x', DIGITS[c >> 4], DIGITS[c & 0xF]};
}

// nWidth must be at least the field's DisplayWidth, which the column maxima in WriteTable ensure;
// bRight puts the padding before the field.
void AppendPadded(std::string& strLine, const std::string& strField, std::size_t nWidth, bool bRight) {
    const std::string strPadding(nWidth - DisplayWidth(strField), ' ');
    strLine += bRight ? strPadding + strField : strField + strPadding;
}

} // namespace

std::string TotalLine(const CAppData& appData) {
    return "Total number of found files: " + std::to_string(appData.m_nFoundCount.load());
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t nWidth = 0;
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t nLength = DecodeUtf8(text, codePoint);
        // Unknown to the locale's tables, or no UTF-8: one column, as the escape shows every byte anyway.
        const int nColumns = nLength == 0 ? 1 : wcwidth(static_cast<wchar_t>(codePoint));
        // wcwidth gives -1 for an unprintable character, counted here as one column.
        nWidth += static_cast<std::size_t>(nColumns < 0 ? 1 : nColumns);
        text.remove_prefix(nLength == 0 ? 1 : nLength);
    }
    return nWidth;
}

void WriteTable(std::FILE* pOut, const CAppData& appData) {
    // Row 0 holds the headings so that they count toward the column widths.
    std::vector<Row> arrRows(1);
    std::copy(RESULT_HEADINGS.begin(), RESULT_HEADINGS.end(), arrRows[0].begin());
    NumberBuffer number{}, size{};
    for (std::int32_t nRow = 0; nRow < appData.m_results.RowCount(); ++nRow) {
        const auto fields = ListedFields(ListedResultRow(appData, nRow), number, size);
        Row& row = arrRows.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c) {
            AppendVisibleField(row[c], fields[c]);
        }
    }
    std::array<std::size_t, RESULT_COLUMN_COUNT> arrColumnWidths{};
    for (const Row& row : arrRows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            arrColumnWidths[c] = std::max(arrColumnWidths[c], DisplayWidth(row[c]));
        }
    }
    for (const Row& row : arrRows) {
        std::string strLine;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // N and Size are right-aligned so that their digits line up.
            const bool bNumber = c == 0 || c == 4;
            AppendPadded(strLine, row[c], arrColumnWidths[c], bNumber);
            strLine += "  ";
        }
        // Drops the trailing separator and the last column's padding: "1  a  " becomes "1  a".
        strLine.erase(strLine.find_last_not_of(' ') + 1);
        WriteText(pOut, strLine + '\n');
    }
    WriteText(pOut, TotalLine(appData) + '\n');
}

void AppendVisibleField(std::string& strOut, std::string_view field) {
    while (!field.empty()) {
        const auto c = static_cast<unsigned char>(field[0]);
        char32_t codePoint = 0;
        const std::size_t nLength = DecodeUtf8(field, codePoint);
        // Doubled so that a name holding a literal "\x41" cannot be read as an escape.
        if (c == '\\') {
            strOut += "\\\\";
        } else if (c < 0x20 || c == 0x7F || nLength == 0) {
            strOut += HexEscape(c);
        } else {
            strOut.append(field.substr(0, nLength));
        }
        // On invalid UTF-8 only the first byte is escaped, and decoding resumes at the next byte.
        field.remove_prefix(nLength == 0 ? 1 : nLength);
    }
}

void WriteHeading(std::FILE* pOut, FindRequest::Format nFormat) {
    if (nFormat != FindRequest::FORMAT_NULL) {
        // CSV delimiting for FORMAT_CSV and TSV for any other format that reaches here.
        WriteText(pOut, DelimitedHeading(DelimitingOf(nFormat)));
    }
}

void WriteRow(std::FILE* pOut, const ListedFile& file, FindRequest::Format nFormat) {
    if (nFormat == FindRequest::FORMAT_NULL) {
        // Folder and name are written back to back, with no separator added between them.
        std::fwrite(file.m_folder.data(), 1, file.m_folder.size(), pOut);
        std::fwrite(file.m_name.data(), 1, file.m_name.size(), pOut);
        std::fputc('\0', pOut);
        return;
    }
    WriteText(pOut, DelimitedRow(file, DelimitingOf(nFormat)));
}
