/*
 * Parses the version lines of Version.Txt. The text is cut at '\n' into lines, each line at ';'
 * into fields, and the first two fields at '.' into numbers read as atoi reads them. A line whose
 * first two fields give no version is dropped instead of failing the parse, so any input yields a
 * list, possibly empty.
 */
#include "update/VersionLines.h"

namespace {

// Every number is reduced below this, so it always fits the 16-bit fields of VersionLine.
constexpr std::uint32_t NUMBER_MODULUS = 0x10000;

// White space as the C library's isspace sees it in the "C" locale.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A version written A.B; nothing when it holds no number at all.
std::optional<std::pair<std::uint16_t, std::uint16_t>> ReadVersion(std::string_view field) {
    // Only the first two pieces count: "1.2.3" reads as 1.2, and "7" as 7.0.
    const std::vector<std::string_view> arrNumbers = SplitPieces(field, '.');
    // Only a field made of dots alone, such as "..", has no pieces.
    if (arrNumbers.empty()) {
        return std::nullopt;
    }
    return std::pair(ReadVersionNumber(arrNumbers[0]),
                     arrNumbers.size() > 1 ? ReadVersionNumber(arrNumbers[1]) : std::uint16_t{0});
}

} // namespace

std::vector<std::string_view> SplitPieces(std::string_view text, char cSeparator) {
    std::vector<std::string_view> arrPieces;
    // Starting past the leading separators and restarting past each piece's end is what merges
    // runs, so "a;;b" gives two pieces, not three.
    std::size_t nStart = text.find_first_not_of(cSeparator);
    while (nStart != std::string_view::npos) {
        std::size_t nEnd = text.find(cSeparator, nStart);
        if (nEnd == std::string_view::npos) {
            nEnd = text.size();
        }
        arrPieces.push_back(text.substr(nStart, nEnd - nStart));
        nStart = text.find_first_not_of(cSeparator, nEnd);
    }
    return arrPieces;
}

std::uint16_t ReadVersionNumber(std::string_view piece) {
    std::size_t i = 0;
    while (i < piece.size() && IsCSpace(piece[i])) {
        ++i;
    }
    bool bNegative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) {
        bNegative = piece[i] == '-';
        ++i;
    }
    // Kept modulo 65536 digit by digit, so that no count of digits overflows; atoi's value where it has
    // one, and the true number modulo 65536 where atoi's is undefined.
    std::uint32_t nValue = 0;
    // Reading stops at the first non-digit, so "12ab3" reads 12 and "x" reads 0.
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
        // For "70000" the value goes 7, 70, 700, 7000, then 70000 % 65536 = 4464.
        nValue = (nValue * 10 + static_cast<std::uint32_t>(piece[i] - '0')) % NUMBER_MODULUS;
    }
    if (bNegative) {
        // Negation modulo 65536: "-1" becomes 65535, while "-0" stays 0 through the final modulo.
        nValue = (NUMBER_MODULUS - nValue) % NUMBER_MODULUS;
    }
    return static_cast<std::uint16_t>(nValue);
}

std::optional<VersionLine> ReadVersionLine(std::string_view line) {
    const std::vector<std::string_view> arrFields = SplitPieces(line, ';');
    // Empty fields vanish in the split, so "1.1;;News" has only two fields: "News" becomes the
    // addressed version, read as 0.0, and there is no text.
    if (arrFields.size() < 2) {
        return std::nullopt;
    }
    const auto offered = ReadVersion(arrFields[0]);
    const auto addressed = ReadVersion(arrFields[1]);
    if (!offered || !addressed) {
        return std::nullopt;
    }
    VersionLine versionLine;
    versionLine.m_nMajor = offered->first;
    versionLine.m_nMinor = offered->second;
    versionLine.m_nForMajor = addressed->first;
    versionLine.m_nForMinor = addressed->second;
    if (arrFields.size() > 2) {
        // Any fourth field is dropped, so a text holding ';' is cut there; a "\r" before the '\n'
        // stays at the end of the last field.
        versionLine.m_strText = arrFields[2];
    }
    return versionLine;
}

std::vector<VersionLine> ReadVersionLines(std::string_view text) {
    std::vector<VersionLine> arrLines;
    for (const std::string_view line : SplitPieces(text, '\n')) {
        if (std::optional<VersionLine> versionLine = ReadVersionLine(line)) {
            arrLines.push_back(std::move(*versionLine));
        }
    }
    return arrLines;
}
