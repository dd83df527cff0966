/*
 * Checks the three layers that read version lines. SplitPieces cuts text at a separator and drops
 * empty pieces. ReadVersionNumber reads one number the way atoi does and keeps it modulo 65536.
 * ReadVersionLine turns "major.minor;for-major.for-minor;text" into a VersionLine only when two
 * version fields exist, and ReadVersionLines applies that to each "\n" piece, keeping the used
 * lines in order.
 */
#include "update/VersionLines.h"

#include <gtest/gtest.h>

namespace {

// Copies each view into a string so EXPECT_EQ can compare and print whole vectors.
std::vector<std::string> Pieces(std::string_view text, char cSeparator) {
    std::vector<std::string> arrPieces;
    for (const std::string_view piece : SplitPieces(text, cSeparator)) {
        arrPieces.emplace_back(piece);
    }
    return arrPieces;
}

using Strings = std::vector<std::string>;

TEST(VersionLinesTest, SplittingSkipsLeadingSeparatorsAndCountsARunAsOne) {
    EXPECT_EQ(Pieces("", ';'), Strings{});
    EXPECT_EQ(Pieces(";;;", ';'), Strings{});
    EXPECT_EQ(Pieces("a", ';'), Strings{"a"});
    // A run of ';' splits once, and a trailing ';' adds no empty piece.
    EXPECT_EQ(Pieces(";;a;;;b;", ';'), (Strings{"a", "b"}));
    // Only the separator splits: the space inside "some text" and the one before "more" stay.
    EXPECT_EQ(Pieces("1.1;1.0;some text; more", ';'), (Strings{"1.1", "1.0", "some text", " more"}));
    // "\r" is no separator here, so "2\r" keeps it.
    EXPECT_EQ(Pieces("\n\n1\n\n\n2\r\n", '\n'), (Strings{"1", "2\r"}));
    EXPECT_EQ(Pieces("..1...10.", '.'), (Strings{"1", "10"}));
}

// One piece and the number ReadVersionNumber must give for it.
struct NumberCase {
    const char* m_pszPiece;
    std::uint16_t m_nValue;
};

class VersionNumberTest : public testing::TestWithParam<NumberCase> {};

// atoi's reading, stored modulo 65536.
TEST_P(VersionNumberTest, ReadsAsAtoiModulo65536) {
    EXPECT_EQ(ReadVersionNumber(GetParam().m_pszPiece), GetParam().m_nValue) << GetParam().m_pszPiece;
}

// Worked values: 70000 - 65536 = 4464 and -1 + 65536 = 65535. Leading white space is skipped, but
// "\a" is not white space. One sign may stand right before the digits, so "+-5" and "- 5" read 0.
// Reading stops at the first non-digit, so "1 2" is 1.
INSTANTIATE_TEST_SUITE_P(
    Pieces, VersionNumberTest,
    testing::Values(NumberCase{"0", 0}, NumberCase{"7", 7}, NumberCase{"10", 10}, NumberCase{"007", 7},
                    NumberCase{" \t\n\v\f\r12", 12}, NumberCase{"12abc", 12}, NumberCase{"1 2", 1},
                    NumberCase{"abc", 0}, NumberCase{"", 0}, NumberCase{" ", 0}, NumberCase{"+5", 5},
                    NumberCase{"-1", 65535}, NumberCase{"-65536", 0}, NumberCase{"+-5", 0},
                    NumberCase{"- 5", 0}, NumberCase{"65535", 65535}, NumberCase{"65536", 0},
                    NumberCase{"70000", 4464}, NumberCase{"2147483647", 65535},
                    NumberCase{"99999999999999999999", 65535}, NumberCase{"100000000000000000000", 0},
                    NumberCase{"x5", 0}, NumberCase{"\a5", 0}));

// m_bUsed says whether the line yields a VersionLine; the other fields are its expected values,
// compared only in that case.
struct LineCase {
    const char* m_pszLine;
    bool m_bUsed;
    std::uint16_t m_nMajor, m_nMinor, m_nForMajor, m_nForMinor;
    const char* m_pszText;
};

class VersionLineTest : public testing::TestWithParam<LineCase> {};

// For a dropped line only the missing value is checked.
TEST_P(VersionLineTest, KeepsLinesWithTwoVersionFields) {
    const LineCase& expected = GetParam();
    const std::optional<VersionLine> line = ReadVersionLine(expected.m_pszLine);
    ASSERT_EQ(line.has_value(), expected.m_bUsed) << expected.m_pszLine;
    if (line) {
        EXPECT_EQ(line->m_nMajor, expected.m_nMajor) << expected.m_pszLine;
        EXPECT_EQ(line->m_nMinor, expected.m_nMinor) << expected.m_pszLine;
        EXPECT_EQ(line->m_nForMajor, expected.m_nForMajor) << expected.m_pszLine;
        EXPECT_EQ(line->m_nForMinor, expected.m_nForMinor) << expected.m_pszLine;
        EXPECT_EQ(line->m_strText, expected.m_pszText) << expected.m_pszLine;
    }
}

// "3" has one field and is dropped, while "3;1" is kept with both minors 0. Leading and repeated
// ';' and '.' are skipped, so ".5" is major 5 and "1..5" is 1.5. Pieces past the second number or
// past the third field ("4.5.6", "y") are ignored. A field made only of dots holds no number and
// drops its line. " " and "a.b" read 0, and the text keeps its trailing space and "\r".
INSTANTIATE_TEST_SUITE_P(
    Lines, VersionLineTest,
    testing::Values(LineCase{"1.1;1.0;x", true, 1, 1, 1, 0, "x"}, LineCase{"2.0;1.0", true, 2, 0, 1, 0, ""},
                    LineCase{"3", false, 0, 0, 0, 0, ""}, LineCase{"3;1", true, 3, 0, 1, 0, ""},
                    LineCase{"1.10;1.0", true, 1, 10, 1, 0, ""},
                    LineCase{";;2.5;;;0.9;;x;y", true, 2, 5, 0, 9, "x"},
                    LineCase{"...;1.0;x", false, 0, 0, 0, 0, ""}, LineCase{"1.0;..", false, 0, 0, 0, 0, ""},
                    LineCase{".5;1", true, 5, 0, 1, 0, ""}, LineCase{"1..5;1", true, 1, 5, 1, 0, ""},
                    LineCase{"1.2.3;4.5.6", true, 1, 2, 4, 5, ""}, LineCase{" ; ", true, 0, 0, 0, 0, ""},
                    LineCase{"a.b;c.d;text with spaces ", true, 0, 0, 0, 0, "text with spaces "},
                    LineCase{"-1.0;1.0;x\r", true, 65535, 0, 1, 0, "x\r"},
                    LineCase{"", false, 0, 0, 0, 0, ""}, LineCase{";;;", false, 0, 0, 0, 0, ""}));

TEST(VersionLinesTest, ReadsTheUsedLinesInOrderSkippingEmptyOnes) {
    // "3" and "nothing" lack a second field, and the empty lines vanish in the split, leaving
    // "3;1", "1.5;1.0;a" and "1.10;1.0;b".
    const std::vector<VersionLine> arrLines =
        ReadVersionLines("\n\n3\n3;1\n\n\n1.5;1.0;a\nnothing\n1.10;1.0;b");
    ASSERT_EQ(arrLines.size(), 3U);
    EXPECT_EQ(arrLines[0].m_nMajor, 3);
    EXPECT_EQ(arrLines[0].m_nForMajor, 1);
    EXPECT_EQ(arrLines[1].m_strText, "a");
    EXPECT_EQ(arrLines[2].m_nMinor, 10);
    EXPECT_EQ(arrLines[2].m_strText, "b");
}

} // namespace
