/*
 * Checks ComputeCriteria, which turns the search form's values into SearchCriteria and returns a
 * verdict, and CriteriaVerdictText, which gives each refusal its message. The form is checked in
 * the order type, date, size, and a refusal leaves the fields already written with their new
 * values. Fields not yet written keep their old ones. Date bounds are computed as local instants
 * under a time zone set by TimeZoneScope. They cover whole days unless date-and-time precision is
 * on. Sizes are scaled by powers of 1024 into 64-bit byte counts.
 */
#include "engine/ComputeCriteria.h"

#include "TimeZoneScope.h"

#include <gtest/gtest.h>

namespace {

// Date and size mode indexes as the form gives them; the date tests also use 0, 2 and 3, and the
// size test uses 1, which have no name here.
constexpr std::int32_t DATE_IS = 1, DATE_BETWEEN = 4;
constexpr std::int32_t SIZE_BETWEEN = 3;

// The 9:30 clock part lets the whole-day tests show that it is dropped: in Berlin, Day(2010, 3, 7)
// still yields the midnight stamp 1267916400.
LocalDateTime Day(int nYear, int nMonth, int nDay) {
    return {nYear, nMonth, nDay, 9, 30, 0};
}
// Only the hour, minute and second reach the criteria: with date-and-time on, Time(14, 5, 9)
// joined to Day(2010, 3, 7) gives 1267967109, the midnight stamp 1267916400 plus 50709 seconds.
LocalDateTime Time(int nHour, int nMinute, int nSecond) {
    return {1899, 12, 30, nHour, nMinute, nSecond};
}

// Turns the type filter on with the given pattern and leaves every other form field at its
// default.
SearchFormValues SpecifyType(const std::string& strPattern) {
    SearchFormValues form;
    form.m_bSpecifyType = true;
    form.m_strPattern = strPattern;
    return form;
}

struct TypeCase {
    bool m_bSpecifyType;
    std::string m_strPattern;
    CriteriaVerdict m_verdict;
    std::string m_strTypeExt;
};

class ComputeCriteriaType : public testing::TestWithParam<TypeCase> {};

// The extension starts as "unchanged" so a refusal can be seen to leave it alone, while an
// accepted form with the filter off clears it to an empty string.
TEST_P(ComputeCriteriaType, TakesTheExtensionAfterStarDotOrRefuses) {
    const TypeCase& c = GetParam();
    SearchFormValues form = SpecifyType(c.m_strPattern);
    form.m_bSpecifyType = c.m_bSpecifyType;
    SearchCriteria criteria;
    criteria.m_strTypeExt = "unchanged";
    EXPECT_EQ(ComputeCriteria(form, criteria), c.m_verdict);
    EXPECT_EQ(criteria.m_strTypeExt, c.m_strTypeExt);
}

// Only a pattern starting with exactly "*." is accepted, and everything after those two characters
// is kept as written: case, a further dot, a star or a trailing blank. A leading blank, a missing
// star or a missing dot is refused.
INSTANTIATE_TEST_SUITE_P(Cases, ComputeCriteriaType,
                         testing::Values(TypeCase{false, "nonsense", CriteriaVerdict::Accepted, ""},
                                         TypeCase{true, "*.doc", CriteriaVerdict::Accepted, "doc"},
                                         TypeCase{true, "*.DOC", CriteriaVerdict::Accepted, "DOC"},
                                         TypeCase{true, "*.*", CriteriaVerdict::Accepted, "*"},
                                         TypeCase{true, "*.", CriteriaVerdict::Accepted, ""},
                                         TypeCase{true, "*.tar.gz", CriteriaVerdict::Accepted, "tar.gz"},
                                         TypeCase{true, "*.doc ", CriteriaVerdict::Accepted, "doc "},
                                         TypeCase{true, "doc", CriteriaVerdict::BadTypeText, "unchanged"},
                                         TypeCase{true, "", CriteriaVerdict::BadTypeText, "unchanged"},
                                         TypeCase{true, "*", CriteriaVerdict::BadTypeText, "unchanged"},
                                         TypeCase{true, " *.doc", CriteriaVerdict::BadTypeText, "unchanged"},
                                         TypeCase{true, ".doc", CriteriaVerdict::BadTypeText, "unchanged"}));

// Every section is bad at first, and fixing one at a time shows the next refusal, so a form with
// several faults reports only the first in the order type, date, size. The same criteria object is
// reused across calls.
TEST(ComputeCriteria, RefusalsComeInTheOrderTypeDateSize) {
    SearchFormValues form = SpecifyType("doc");
    form.m_nDateModeIndex = DATE_BETWEEN;
    form.m_dtFromDate = Day(2020, 5, 2);
    form.m_dtToDate = Day(2020, 5, 1);
    form.m_nSizeModeIndex = SIZE_BETWEEN;
    form.m_nSizeFromValue = 2;
    form.m_nSizeToValue = 1;
    SearchCriteria criteria;
    EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::BadTypeText);
    form.m_strPattern = "*.doc";
    EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::BadDateRange);
    form.m_dtToDate = form.m_dtFromDate;
    EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::BadSizeRange);
    form.m_nSizeToValue = 2;
    EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
}

// The date range is refused, yet the type extension, stamp kind and size mode already hold the
// form's values, while the size-from bound keeps its earlier 77.
TEST(ComputeCriteria, FieldsBeforeARefusalKeepTheirNewValuesAndLaterOnesStay) {
    SearchFormValues form = SpecifyType("*.txt");
    form.m_nStampIndex = 2;
    form.m_nDateModeIndex = DATE_BETWEEN;
    form.m_dtFromDate = Day(2020, 5, 2);
    form.m_dtToDate = Day(2020, 5, 1);
    form.m_nSizeModeIndex = SIZE_BETWEEN;
    form.m_nSizeFromValue = 5;
    SearchCriteria criteria;
    criteria.m_nSizeFrom = 77;
    ASSERT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::BadDateRange);
    EXPECT_EQ(criteria.m_strTypeExt, "txt");
    EXPECT_EQ(criteria.m_nStampKind, 2);
    EXPECT_EQ(criteria.m_nSizeMode, SIZE_BETWEEN);
    EXPECT_EQ(criteria.m_nSizeFrom, 77u);
}

// In Berlin (UTC+1 in March 2010) from is 7 March 00:00 = 1267916400 and to is 9 March 23:59:59 =
// 1267916400 + 3 * 86400 - 1 = 1268175599; the from time 14:05:09 is ignored without
// date-and-time.
TEST(ComputeCriteria, PrecisionDateSpansWholeDaysAndIsEndsAtMidnightOfTheNextDay) {
    TimeZoneScope zone("Europe/Berlin");
    SearchFormValues form;
    form.m_dtFromDate = Day(2010, 3, 7);
    form.m_dtToDate = Day(2010, 3, 9);
    form.m_dtFromTime = Time(14, 5, 9);
    SearchCriteria criteria;
    // Modes 0, 2, 3 and 4 all give the same span, from the from-date's midnight to the last second
    // of the to-date.
    for (const std::int32_t nMode : {0, 2, 3, 4}) {
        form.m_nDateModeIndex = nMode;
        ASSERT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
        EXPECT_EQ(criteria.m_tDateFrom, 1267916400) << "mode " << nMode;
        EXPECT_EQ(criteria.m_tDateTo, 1268175599) << "mode " << nMode;
    }
    // For DATE_IS the to-date is ignored and the end is the next midnight, 1267916400 + 86400 =
    // 1268002800.
    form.m_nDateModeIndex = DATE_IS;
    ASSERT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
    EXPECT_EQ(criteria.m_tDateFrom, 1267916400);
    EXPECT_EQ(criteria.m_tDateTo, 1268002800);
}

// 28 March 2021 is the Berlin switch to summer time, so the end comes from the next local midnight
// and not from adding a day: 1616968800 - 1616886000 = 82800 seconds, 23 hours.
TEST(ComputeCriteria, IsOnTheDayClocksGoForwardSpansTwentyThreeHours) {
    TimeZoneScope zone("Europe/Berlin");
    SearchFormValues form;
    form.m_nDateModeIndex = DATE_IS;
    form.m_dtFromDate = Day(2021, 3, 28);
    SearchCriteria criteria;
    ASSERT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
    EXPECT_EQ(criteria.m_tDateFrom, 1616886000);
    EXPECT_EQ(criteria.m_tDateTo, 1616968800);
}

// With date-and-time each bound joins its date and its time: from 7 March 14:05:09 = 1267967109
// and to 9 March 23:59:59 = 1268175599.
TEST(ComputeCriteria, PrecisionDateAndTimeUsesTheTimesAndIsMeansOneSecond) {
    TimeZoneScope zone("Europe/Berlin");
    SearchFormValues form;
    form.m_bDateAndTime = true;
    form.m_nDateModeIndex = DATE_BETWEEN;
    form.m_dtFromDate = Day(2010, 3, 7);
    form.m_dtFromTime = Time(14, 5, 9);
    form.m_dtToDate = Day(2010, 3, 9);
    form.m_dtToTime = Time(23, 59, 59);
    SearchCriteria criteria;
    ASSERT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
    EXPECT_EQ(criteria.m_tDateFrom, 1267967109);
    EXPECT_EQ(criteria.m_tDateTo, 1268175599);

    // DATE_IS at this precision names a single second, so both bounds are the from instant.
    form.m_nDateModeIndex = DATE_IS;
    ASSERT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
    EXPECT_EQ(criteria.m_tDateTo, criteria.m_tDateFrom);
}

// Equal dates pass and a to-date one day before the from-date is refused.
TEST(ComputeCriteria, BetweenAcceptsEqualBoundsAndRefusesAToBeforeTheFrom) {
    SearchFormValues form;
    form.m_nDateModeIndex = DATE_BETWEEN;
    form.m_dtFromDate = Day(2022, 6, 1);
    form.m_dtToDate = Day(2022, 6, 1);
    SearchCriteria criteria;
    EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
    form.m_dtToDate = Day(2022, 5, 31);
    EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::BadDateRange);

    // With date-and-time the joined instants are compared, so equal dates with a to time one
    // second before the from time are refused.
    form.m_bDateAndTime = true;
    form.m_dtToDate = form.m_dtFromDate;
    form.m_dtFromTime = Time(10, 0, 0);
    form.m_dtToTime = Time(10, 0, 0);
    EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
    form.m_dtToTime = Time(9, 59, 59);
    EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::BadDateRange);
    // Mode 2 does not check the bounds against each other, so the reversed times pass.
    form.m_nDateModeIndex = 2;
    EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
}

struct SizeCase {
    std::string m_strUnit;
    std::int32_t m_nFrom;
    std::int32_t m_nTo;
    std::uint64_t m_nBytesFrom;
    std::uint64_t m_nBytesTo;
};

class ComputeCriteriaSize : public testing::TestWithParam<SizeCase> {};

// Both bounds are scaled by the unit text: B by 1, KB by 1024, MB by 1024^2 and GB by 1024^3.
TEST_P(ComputeCriteriaSize, MultipliesByPowersOf1024In64Bits) {
    const SizeCase& c = GetParam();
    SearchFormValues form;
    form.m_nSizeModeIndex = SIZE_BETWEEN;
    form.m_strUnitText = c.m_strUnit;
    form.m_nSizeFromValue = c.m_nFrom;
    form.m_nSizeToValue = c.m_nTo;
    SearchCriteria criteria;
    ASSERT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted);
    EXPECT_EQ(criteria.m_nSizeFrom, c.m_nBytesFrom);
    EXPECT_EQ(criteria.m_nSizeTo, c.m_nBytesTo);
}

// The last case, 2147483647 GB, is (2^31 - 1) * 2^30 = 2305843008139952128 bytes, which fits only
// if the product is taken in 64 bits.
INSTANTIATE_TEST_SUITE_P(Cases, ComputeCriteriaSize,
                         testing::Values(SizeCase{"B", 3, 3, 3, 3}, SizeCase{"KB", 10, 11, 10240, 11264},
                                         SizeCase{"MB", 1, 1, 1048576, 1048576},
                                         SizeCase{"GB", 5, 6, 5368709120ULL, 6442450944ULL},
                                         SizeCase{"GB", 2147483647, 2147483647, 2305843008139952128ULL,
                                                  2305843008139952128ULL}));

// A to below the from is refused in every unit; size mode 1 makes no such check, so the same
// values pass.
TEST(ComputeCriteria, SizeBetweenRefusesAToBelowTheFromInAnyUnit) {
    for (const char* pszUnit : {"B", "KB", "MB", "GB"}) {
        SearchFormValues form;
        form.m_nSizeModeIndex = SIZE_BETWEEN;
        form.m_strUnitText = pszUnit;
        form.m_nSizeFromValue = 2;
        form.m_nSizeToValue = 1;
        SearchCriteria criteria;
        EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::BadSizeRange) << pszUnit;
        form.m_nSizeModeIndex = 1;
        EXPECT_EQ(ComputeCriteria(form, criteria), CriteriaVerdict::Accepted) << pszUnit;
    }
}

// Accepted maps to an empty text rather than a message.
TEST(ComputeCriteria, EachRefusalHasTheSearchPagesText) {
    EXPECT_STREQ(CriteriaVerdictText(CriteriaVerdict::BadTypeText),
                 "Please enter the file type in the following format: *.doc");
    EXPECT_STREQ(CriteriaVerdictText(CriteriaVerdict::BadDateRange),
                 "Incorrect date range. The 'To' date should be after the 'From' date");
    EXPECT_STREQ(CriteriaVerdictText(CriteriaVerdict::BadSizeRange),
                 "Incorrect file size range. The 'To' value should be greater than the 'From' value");
    EXPECT_STREQ(CriteriaVerdictText(CriteriaVerdict::Accepted), "");
}

} // namespace
