#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One used line of Version.Txt: the version offered, A.B, for the installed version C.D, with its text.
struct VersionLine {
    std::uint16_t m_nMajor = 0;
    std::uint16_t m_nMinor = 0;
    std::uint16_t m_nForMajor = 0;
    std::uint16_t m_nForMinor = 0;
    std::string m_strText;
};

// The pieces of text between separators, in order: leading separators are skipped and a run of them
// counts as one, so no piece is empty. Lines split at '\n', fields at ';', numbers at '.'.
std::vector<std::string_view> SplitPieces(std::string_view text, char cSeparator);
// The number at the start of piece as the C library's atoi reads it (white space skipped, an optional
// sign, digits up to the first other character, 0 for none), taken modulo 65536.
std::uint16_t ReadVersionNumber(std::string_view piece);
// The line as a version line: nothing unless its first two fields each hold a character other than '.'.
// A missing minor number is 0; the text is the third field, empty when missing.
std::optional<VersionLine> ReadVersionLine(std::string_view line);
// The used lines of the version text, in order.
std::vector<VersionLine> ReadVersionLines(std::string_view text);
