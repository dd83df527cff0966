/*
 * Tests MatchFile, which decides whether one file's facts meet a SearchCriteria and records in
 * MatchDetails the type text and stamp it compared. Facts builds a file whose three stamps are
 * equal, and TypeCriteria sets only the extension. Parameterized suites cover each type, size and
 * date mode on its own. The remaining tests pick the stamp kind, combine all three tests, and pass
 * a form through ComputeCriteria in a fixed time zone to check a one-day window.
 */
#include "engine/MatchFile.h"

#include "TimeZoneScope.h"
#include "engine/ComputeCriteria.h"

#include <gtest/gtest.h>

namespace {

// The same FileTime fills all three stamp slots, so the stamp kind matters only in the test that
// builds its facts by hand.
FileFacts Facts(std::string_view name, std::uint64_t nSize = 0, std::int64_t tWritten = 1600000000) {
    const FileTime ft = FileTimeFromUnix(tWritten, 0);
    return FileFacts{name, nSize, ft, ft, ft};
}

SearchCriteria TypeCriteria(const std::string& strExt) {
    SearchCriteria criteria;
    criteria.m_strTypeExt = strExt;
    return criteria;
}

struct TypeCase {
    std::string m_strExt;
    std::string m_strName;
    bool m_bMatch;
    std::string m_strType;
};

class MatchFileType : public testing::TestWithParam<TypeCase> {};

// m_strType is filled whether or not the file matches, so it is checked on mismatches too.
TEST_P(MatchFileType, ComparesTheLowerCasedTextAfterTheLastDot) {
    const TypeCase& c = GetParam();
    MatchDetails details;
    EXPECT_EQ(MatchFile(TypeCriteria(c.m_strExt), Facts(c.m_strName), details), c.m_bMatch);
    EXPECT_EQ(details.m_strType, c.m_strType);
}

// Only the text after the last dot counts, and both sides compare lower-cased. "archive.tar.gz"
// yields "gz", so "tar.gz" never matches it. "*" or an empty extension matches any name, even one
// with no dot. ".profile" yields "profile", and a trailing dot yields an empty type.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchFileType,
    testing::Values(TypeCase{"DOC", "report.doc", true, "doc"}, TypeCase{"DOC", "REPORT.Doc", true, "doc"},
                    TypeCase{"doc", "report.docx", false, "docx"},
                    TypeCase{"docx", "report.doc", false, "doc"}, TypeCase{"*", "README", true, ""},
                    TypeCase{"", "README", true, ""}, TypeCase{"*", "archive.tar.gz", true, "gz"},
                    TypeCase{"tar.gz", "archive.tar.gz", false, "gz"},
                    TypeCase{"gz", "archive.tar.gz", true, "gz"},
                    TypeCase{"profile", ".profile", true, "profile"}, TypeCase{"", "trailing.", true, ""},
                    TypeCase{"doc", "trailing.", false, ""}, TypeCase{"doc", "README", false, ""},
                    TypeCase{"ÄRZ", "brief.ärz", true, "ärz"}, TypeCase{"txt", "bad\xff.TXT", true, "txt"},
                    TypeCase{"\xff", "odd.\xff", true, "\xff"}));

struct BoundCase {
    std::int32_t m_nMode;
    std::uint64_t m_nFrom;
    std::uint64_t m_nTo;
    std::uint64_t m_nSize;
    bool m_bMatch;
};

class MatchFileSize : public testing::TestWithParam<BoundCase> {};

// A mode value picks how m_nSizeFrom and m_nSizeTo bound the size.
TEST_P(MatchFileSize, IncludesEveryBound) {
    const BoundCase& c = GetParam();
    SearchCriteria criteria;
    criteria.m_nSizeMode = c.m_nMode;
    criteria.m_nSizeFrom = c.m_nFrom;
    criteria.m_nSizeTo = c.m_nTo;
    MatchDetails details;
    EXPECT_EQ(MatchFile(criteria, Facts("f.bin", c.m_nSize), details), c.m_bMatch);
}

// 5 * GB is 5368709120, above 32 bits, so the GB cases catch sizes truncated to 32 bits.
constexpr std::uint64_t GB = 1073741824;

// Mode 0 ignores the bounds, even From 5 above To 1. Mode 1 means at least From (10240 passes,
// 10239 fails). Mode 2 means at most From. Mode 3 with From equal to To accepts only that size.
// Modes 4 and -1 match nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchFileSize,
    testing::Values(BoundCase{0, 5, 1, 999, true}, BoundCase{1, 10240, 0, 10240, true},
                    BoundCase{1, 10240, 0, 10239, false}, BoundCase{2, 10240, 0, 10240, true},
                    BoundCase{2, 10240, 0, 10241, false}, BoundCase{3, 1048576, 1048576, 1048576, true},
                    BoundCase{3, 1048576, 1048576, 1048575, false},
                    BoundCase{3, 1048576, 1048576, 1048577, false}, BoundCase{1, 5 * GB, 0, 6 * GB, true},
                    BoundCase{2, 5 * GB, 0, 4 * GB, true}, BoundCase{1, 5 * GB, 0, 4 * GB, false},
                    BoundCase{2, 5 * GB, 0, 6 * GB, false}, BoundCase{4, 0, 0, 0, false},
                    BoundCase{-1, 0, 0, 0, false}));

struct DateCase {
    std::int32_t m_nMode;
    std::int64_t m_tStamp;
    bool m_bMatch;
};

class MatchFileDate : public testing::TestWithParam<DateCase> {};

// TO is FROM plus 86400 seconds, one day.
constexpr std::int64_t FROM = 1000000000, TO = 1000086400;

TEST_P(MatchFileDate, IncludesEveryBound) {
    const DateCase& c = GetParam();
    SearchCriteria criteria;
    criteria.m_nDateMode = c.m_nMode;
    criteria.m_tDateFrom = FROM;
    criteria.m_tDateTo = TO;
    MatchDetails details;
    EXPECT_EQ(MatchFile(criteria, Facts("f.bin", 0, c.m_tStamp), details), c.m_bMatch);
    EXPECT_EQ(details.m_tStamp, c.m_tStamp);
}

// Mode 0 accepts any stamp. Modes 1 and 4 accept FROM through TO inclusive. Mode 2 means at most
// FROM, and mode 3 means at least FROM. Modes 5 and -1 match nothing.
INSTANTIATE_TEST_SUITE_P(Cases, MatchFileDate,
                         testing::Values(DateCase{0, 5, true}, DateCase{1, FROM, true}, DateCase{1, TO, true},
                                         DateCase{1, FROM - 1, false}, DateCase{1, TO + 1, false},
                                         DateCase{4, FROM, true}, DateCase{4, TO, true},
                                         DateCase{4, TO + 1, false}, DateCase{2, FROM, true},
                                         DateCase{2, FROM + 1, false}, DateCase{3, FROM, true},
                                         DateCase{3, FROM - 1, false}, DateCase{5, FROM, false},
                                         DateCase{-1, FROM, false}));

// Kinds 0, 1 and 2 pick the stamps 100, 200 and 300. With mode 3 from 200, only kind 0 (100)
// fails.
TEST(MatchFile, TestsTheStampThatTheCriteriaName) {
    const FileFacts file{"f.txt", 0, FileTimeFromUnix(100, 0), FileTimeFromUnix(200, 0),
                         FileTimeFromUnix(300, 0)};
    SearchCriteria criteria;
    criteria.m_nDateMode = 3;
    criteria.m_tDateFrom = 200;
    const std::int64_t EXPECTED[3] = {100, 200, 300};
    for (std::int32_t nKind = 0; nKind < 3; ++nKind) {
        criteria.m_nStampKind = nKind;
        MatchDetails details;
        EXPECT_EQ(MatchFile(criteria, file, details), nKind != 0) << "kind " << nKind;
        EXPECT_EQ(details.m_tStamp, EXPECTED[nKind]);
    }
}

// Each criterion is met exactly on its bound in the first file. Each later file breaks just one of
// them, so any single failure rejects the file.
TEST(MatchFile, AllThreeTestsMustHold) {
    SearchCriteria criteria = TypeCriteria("txt");
    criteria.m_nSizeMode = 1;
    criteria.m_nSizeFrom = 10;
    criteria.m_nDateMode = 3;
    criteria.m_tDateFrom = 1000;
    MatchDetails details;
    EXPECT_TRUE(MatchFile(criteria, Facts("a.txt", 10, 1000), details));
    EXPECT_FALSE(MatchFile(criteria, Facts("a.doc", 10, 1000), details));
    EXPECT_FALSE(MatchFile(criteria, Facts("a.txt", 9, 1000), details));
    EXPECT_FALSE(MatchFile(criteria, Facts("a.txt", 10, 999), details));
}

// The zone scope fixes local midnight. The expected window runs from 1267916400 to 1268002800,
// 86400 seconds. Both ends are included, and one second beyond either end fails.
TEST(MatchFile, IsOneDayMatchesUpToMidnightOfTheNextDayInclusive) {
    TimeZoneScope zone("Europe/Berlin");
    SearchFormValues form;
    form.m_nDateModeIndex = 1;
    form.m_dtFromDate = {2010, 3, 7, 0, 0, 0};
    SearchCriteria criteria;
    ASSERT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
    MatchDetails details;
    EXPECT_TRUE(MatchFile(criteria, Facts("a", 0, 1267916400), details));  // 7 March 00:00:00
    EXPECT_TRUE(MatchFile(criteria, Facts("a", 0, 1268002799), details));  // 7 March 23:59:59
    EXPECT_TRUE(MatchFile(criteria, Facts("a", 0, 1268002800), details));  // 8 March 00:00:00
    EXPECT_FALSE(MatchFile(criteria, Facts("a", 0, 1268002801), details)); // 8 March 00:00:01
    EXPECT_FALSE(MatchFile(criteria, Facts("a", 0, 1267916399), details)); // 6 March 23:59:59
}

} // namespace
