#include "ResultWriter.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cwchar>
#include <vector>

namespace {

constexpr std::size_t COLUMN_COUNT = 6;
using Row = std::array<std::string, COLUMN_COUNT>;
using AppendField = void (*)(std::string&, std::string_view);

const Row HEADINGS = {"N", "Name", "Type", "Location", "Size", "Date"};

// The six fields of a listed file; numbers are written into the caller's buffers.
std::array<std::string_view, COLUMN_COUNT> RowFields(const ListedFile& file, std::array<char, 24>& number,
                                                     std::array<char, 24>& size) {
    const auto numberEnd = std::to_chars(number.data(), number.data() + number.size(), file.m_nNumber).ptr;
    const auto sizeEnd = std::to_chars(size.data(), size.data() + size.size(), file.m_nSize).ptr;
    return {std::string_view(number.data(), static_cast<std::size_t>(numberEnd - number.data())),
            file.m_name,
            file.m_type,
            file.m_folder,
            std::string_view(size.data(), static_cast<std::size_t>(sizeEnd - size.data())),
            file.m_date};
}

// Result row i of the table, as the search listed it.
ListedFile RowOf(const CAppData& appData, std::size_t i) {
    return {static_cast<std::int64_t>(i + 1), appData.m_arrNames[i], appData.m_arrTypes[i],
            appData.m_arrFolders[i],          appData.m_arrSizes[i], appData.m_arrDates[i]};
}

template <typename Fields>
void AppendJoined(std::string& strLine, const Fields& fields, char cSeparator, AppendField append) {
    for (std::size_t i = 0; i < COLUMN_COUNT; ++i) {
        if (i != 0) {
            strLine += cSeparator;
        }
        append(strLine, fields[i]);
    }
}

void WriteLine(std::FILE* pOut, const std::string& strLine, const char* pszLineEnd) {
    std::fwrite(strLine.data(), 1, strLine.size(), pOut);
    std::fputs(pszLineEnd, pOut);
}

// How tsv and csv separate fields and end lines, and carry a field.
struct Delimiting {
    char m_cSeparator;
    const char* m_pszLineEnd;
    AppendField m_append;
};

Delimiting DelimitingOf(FindRequest::Format nFormat) {
    return nFormat == FindRequest::FORMAT_CSV ? Delimiting{',', "\r\n", AppendCsvField}
                                              : Delimiting{'\t', "\n", AppendTsvField};
}

// What tsv writes for a byte that would break its rows; null for any other byte.
const char* TsvEscape(char c) {
    switch (c) {
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\\':
        return "\\\\";
    default:
        return nullptr;
    }
}

std::string HexEscape(unsigned char c) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    return {'\\', 'x', DIGITS[c >> 4], DIGITS[c & 0xF]};
}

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
        nWidth += static_cast<std::size_t>(nColumns < 0 ? 1 : nColumns);
        text.remove_prefix(nLength == 0 ? 1 : nLength);
    }
    return nWidth;
}

void WriteTable(std::FILE* pOut, const CAppData& appData) {
    std::vector<Row> arrRows{HEADINGS};
    std::array<char, 24> number{}, size{};
    for (std::size_t i = 0; i < appData.m_arrNames.size(); ++i) {
        const auto fields = RowFields(RowOf(appData, i), number, size);
        Row& row = arrRows.emplace_back();
        for (std::size_t c = 0; c < COLUMN_COUNT; ++c) {
            AppendVisibleField(row[c], fields[c]);
        }
    }
    std::array<std::size_t, COLUMN_COUNT> arrWidths{};
    for (const Row& row : arrRows) {
        for (std::size_t c = 0; c < COLUMN_COUNT; ++c) {
            arrWidths[c] = std::max(arrWidths[c], DisplayWidth(row[c]));
        }
    }
    for (const Row& row : arrRows) {
        std::string strLine;
        for (std::size_t c = 0; c < COLUMN_COUNT; ++c) {
            const bool bNumber = c == 0 || c == 4;
            AppendPadded(strLine, row[c], arrWidths[c], bNumber);
            strLine += "  ";
        }
        strLine.erase(strLine.find_last_not_of(' ') + 1);
        WriteLine(pOut, strLine, "\n");
    }
    WriteLine(pOut, TotalLine(appData), "\n");
}

void AppendTsvField(std::string& strOut, std::string_view field) {
    std::size_t nPlain = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char* pszEscape = TsvEscape(field[i]);
        if (pszEscape != nullptr) {
            strOut.append(field.substr(nPlain, i - nPlain)).append(pszEscape);
            nPlain = i + 1;
        }
    }
    strOut.append(field.substr(nPlain));
}

void AppendCsvField(std::string& strOut, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        strOut.append(field);
        return;
    }
    strOut += '"';
    for (const char c : field) {
        strOut += c;
        if (c == '"') {
            strOut += '"';
        }
    }
    strOut += '"';
}

void AppendVisibleField(std::string& strOut, std::string_view field) {
    while (!field.empty()) {
        const auto c = static_cast<unsigned char>(field[0]);
        char32_t codePoint = 0;
        const std::size_t nLength = DecodeUtf8(field, codePoint);
        if (c == '\\') {
            strOut += "\\\\";
        } else if (c < 0x20 || c == 0x7F || nLength == 0) {
            strOut += HexEscape(c);
        } else {
            strOut.append(field.substr(0, nLength));
        }
        field.remove_prefix(nLength == 0 ? 1 : nLength);
    }
}

void WriteHeading(std::FILE* pOut, FindRequest::Format nFormat) {
    if (nFormat == FindRequest::FORMAT_NULL) {
        return;
    }
    const Delimiting delimiting = DelimitingOf(nFormat);
    std::string strLine;
    AppendJoined(strLine, HEADINGS, delimiting.m_cSeparator, delimiting.m_append);
    WriteLine(pOut, strLine, delimiting.m_pszLineEnd);
}

void WriteRow(std::FILE* pOut, const ListedFile& file, FindRequest::Format nFormat) {
    if (nFormat == FindRequest::FORMAT_NULL) {
        std::fwrite(file.m_folder.data(), 1, file.m_folder.size(), pOut);
        std::fwrite(file.m_name.data(), 1, file.m_name.size(), pOut);
        std::fputc('\0', pOut);
        return;
    }
    const Delimiting delimiting = DelimitingOf(nFormat);
    std::array<char, 24> number{}, size{};
    std::string strLine;
    AppendJoined(strLine, RowFields(file, number, size), delimiting.m_cSeparator, delimiting.m_append);
    WriteLine(pOut, strLine, delimiting.m_pszLineEnd);
}
