/*
 * Writes result rows as TSV or CSV lines. DelimitingOf picks the separator, line end and field
 * writer for a format, and JoinedLine builds the line from them. ListedFields turns a ListedFile
 * into six string_views, writing the two numbers into buffers owned by the caller.
 */
#include "engine/DelimitedRows.h"

#include "app/CAppData.h"

#include <charconv>

namespace {

using AppendField = void (*)(std::string&, std::string_view);

// How a format separates fields and ends lines, and carries a field.
struct Delimiting {
    char m_cSeparator;
    const char* m_pszLineEnd;
    AppendField m_append;
};

Delimiting DelimitingOf(RowDelimiting nDelimiting) {
    return nDelimiting == RowDelimiting::CSV ? Delimiting{',', "\r\n", AppendCsvField}
                                             : Delimiting{'\t', "\n", AppendTsvField};
}

template <typename Fields> std::string JoinedLine(const Fields& fields, RowDelimiting nDelimiting) {
    const Delimiting delimiting = DelimitingOf(nDelimiting);
    std::string strLine;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) {
            strLine += delimiting.m_cSeparator;
        }
        delimiting.m_append(strLine, fields[i]);
    }
    strLine += delimiting.m_pszLineEnd;
    return strLine;
}

std::string_view NumberText(std::uint64_t nValue, NumberBuffer& buffer) {
    // The call cannot run out of room: 24 chars hold the 20 digits of the largest uint64_t.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), nValue).ptr;
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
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

} // namespace

std::array<std::string_view, RESULT_COLUMN_COUNT> ListedFields(const ListedFile& file, NumberBuffer& number,
                                                               NumberBuffer& size) {
    // The views point into file and into the two buffers, so both must outlive the returned array.
    return {NumberText(static_cast<std::uint64_t>(file.m_nNumber), number),
            file.m_name,
            file.m_type,
            file.m_folder,
            NumberText(file.m_nSize, size),
            file.m_date};
}

ListedFile ListedResultRow(const CAppData& appData, std::int32_t nRow) {
    const CResultTable& results = appData.m_results;
    // Widened to 64 bits before adding one, so even the largest int32_t row gets its number
    // without overflow.
    return {static_cast<std::int64_t>(nRow) + 1,
            results.Name(nRow),
            results.Type(nRow),
            results.Folder(nRow),
            results.Size(nRow),
            results.Date(nRow)};
}

std::string DelimitedHeading(RowDelimiting nDelimiting) {
    return JoinedLine(RESULT_HEADINGS, nDelimiting);
}

std::string DelimitedRow(const ListedFile& file, RowDelimiting nDelimiting) {
    // The buffers live in this call's frame, which lasts as long as JoinedLine reads the views.
    NumberBuffer number{}, size{};
    return JoinedLine(ListedFields(file, number, size), nDelimiting);
}

void AppendTsvField(std::string& strOut, std::string_view field) {
    std::size_t nPlain = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char* pszEscape = TsvEscape(field[i]);
        if (pszEscape != nullptr) {
            // Copies the plain run since the last special byte, then that byte's escape. Example:
            // "a<tab>b" appends "a", then "\t", and the loop's end appends "b".
            strOut.append(field.substr(nPlain, i - nPlain)).append(pszEscape);
            nPlain = i + 1;
        }
    }
    strOut.append(field.substr(nPlain));
}

void AppendCsvField(std::string& strOut, std::string_view field) {
    // A field with none of these bytes goes out unchanged; otherwise x,y becomes "x,y" and a"b
    // becomes "a""b".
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
