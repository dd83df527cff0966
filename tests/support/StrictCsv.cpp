/*
 * Parses the text one character at a time, always keeping an open record with an open field at the
 * back. A valid text ends with CRLF, which leaves that last record as one empty field, and this
 * record is dropped before returning.
 */
#include "StrictCsv.h"

std::optional<std::vector<std::vector<std::string>>> ReadStrictCsv(const std::string& strText) {
    std::vector<std::vector<std::string>> arrRecords(1, std::vector<std::string>(1));
    bool bQuoted = false;
    for (std::size_t i = 0; i < strText.size(); ++i) {
        const char c = strText[i];
        std::string& strField = arrRecords.back().back();
        if (bQuoted) {
            if (c == '"' && i + 1 < strText.size() && strText[i + 1] == '"') {
                strField += '"';
                ++i;
            } else if (c == '"') {
                bQuoted = false;
            } else {
                strField += c;
            }
        } else if (c == '"' && strField.empty()) {
            bQuoted = true;
        } else if (c == ',') {
            arrRecords.back().emplace_back();
        } else if (c == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n') {
            arrRecords.emplace_back(1);
            ++i;
        } else if (c == '"' || c == '\r' || c == '\n') {
            return std::nullopt;
        } else {
            strField += c;
        }
    }
    if (bQuoted || arrRecords.back() != std::vector<std::string>(1)) {
        return std::nullopt;
    }
    arrRecords.pop_back();
    return arrRecords;
}
