/*
 * Checks the conversions between file times in 100-nanosecond ticks since 1601 and Unix seconds,
 * and the local-time text that StampDateText writes. Each test sets a time zone with TimeZoneScope
 * because both the year cut-off and the text depend on local time.
 */
#include "engine/FileStamp.h"

#include "TimeZoneScope.h"

#include <gtest/gtest.h>

namespace {

// The stamps lie in winter time, in summer time and on both sides of the spring change, and each
// must come back unchanged; fractions of a second are truncated, not rounded.
TEST(FileStampSeconds, GivesTheTrueInstantOnBothSidesOfADaylightSavingChange) {
    TimeZoneScope zone("Europe/Berlin");
    for (const std::int64_t t : {1610708400LL /* January, CET */, 1625133600LL /* July, CEST */,
                                 1616893199LL /* just before the change */, 1616893200LL /* just after */}) {
        EXPECT_EQ(FileStampSeconds(FileTimeFromUnix(t, 0)), t);
        EXPECT_EQ(FileStampSeconds(FileTimeFromUnix(t, 999999999)), t) << "fractions are dropped";
    }
}

// A stamp whose local year is before 1900 gives 0, as does tick 0 in 1601; the first second of
// 1900 in UTC comes back as is.
TEST(FileStampSeconds, IsZeroForALocalYearBefore1900) {
    TimeZoneScope zone("UTC");
    EXPECT_EQ(FileStampSeconds(FileTimeFromUnix(-2208988801, 0)), 0); // 1899-12-31 23:59:59
    EXPECT_EQ(FileStampSeconds(FileTimeFromUnix(-2208988800, 0)), -2208988800);
    EXPECT_EQ(FileStampSeconds(0), 0); // 1601
}

TEST(FileStampSeconds, TheYearTestUsesLocalTime) {
    TimeZoneScope zone("America/Los_Angeles");
    // 1900-01-01 03:00 UTC is still 1899 on the American west coast.
    EXPECT_EQ(FileStampSeconds(FileTimeFromUnix(-2208978000, 0)), 0);
    // The inner scope takes over from the outer one for the rest of the test.
    TimeZoneScope east("Asia/Tokyo");
    // 1899-12-31 20:00 UTC is already 1900 in Tokyo.
    EXPECT_EQ(FileStampSeconds(FileTimeFromUnix(-2208999600, 0)), -2208999600);
}

TEST(StampDateText, WritesMonthDayYearAndTwentyFourHourTime) {
    TimeZoneScope zone("Europe/Berlin");
    // The text is MM/DD/YY HH:MM:SS in local time, so stamp 0 shows 01:00 in Berlin.
    EXPECT_EQ(StampDateText(1267967109), "03/07/10 14:05:09");
    EXPECT_EQ(StampDateText(1625133600), "07/01/21 12:00:00");
    EXPECT_EQ(StampDateText(0), "01/01/70 01:00:00");
    // Stamp -1 gives an empty string.
    EXPECT_EQ(StampDateText(-1), "");
}

TEST(StampDateText, IsoWritesLocalTimeWithItsOffset) {
    struct IsoCase {
        const char* m_pszZone;
        std::int64_t t;
        const char* m_pszText;
    };
    // ISO style writes the local time with its UTC offset, including half-hour offsets of either
    // sign.
    const IsoCase arrCases[] = {{"Europe/Berlin", 1267967109, "2010-03-07T14:05:09+01:00"},
                                {"Europe/Berlin", 1625133600, "2021-07-01T12:00:00+02:00"},
                                {"Asia/Kolkata", 0, "1970-01-01T05:30:00+05:30"},
                                {"America/St_Johns", 1625133600, "2021-07-01T07:30:00-02:30"},
                                {"UTC", 1706702400, "2024-01-31T12:00:00+00:00"}};
    for (const IsoCase& c : arrCases) {
        TimeZoneScope zone(c.m_pszZone);
        EXPECT_EQ(StampDateText(c.t, DateStyle::ISO), c.m_pszText) << c.m_pszZone;
    }
    EXPECT_EQ(StampDateText(-1, DateStyle::ISO), "");
}

TEST(FileTimeFromUnix, CountsHundredsOfNanosecondsSince1601) {
    // Unix 0 is 11644473600 seconds after 1601, times 10^7 ticks; 250 nanoseconds add 2 ticks with
    // the remainder dropped, and times at or before 1601 give 0.
    EXPECT_EQ(FileTimeFromUnix(0, 0), 116444736000000000ULL);
    EXPECT_EQ(FileTimeFromUnix(1, 250), 116444736010000002ULL);
    EXPECT_EQ(FileTimeFromUnix(-11644473600, 0), 0u);
    EXPECT_EQ(FileTimeFromUnix(-11644473601, 0), 0u);
}

} // namespace
