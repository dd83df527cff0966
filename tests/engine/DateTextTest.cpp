/*
 * Checks ParseDateText, which reads month/day/year dates with an optional 24-hour time into
 * LocalDateTime fields and returns no value for anything else. Accepted forms, refused forms and a
 * round trip through StampDateText are tested. The round trip ties the parser to the exact text
 * the stamp writer produces.
 */
#include "engine/DateText.h"

#include "TimeZoneScope.h"
#include "engine/FileStamp.h"
#include "platform/LocalTime.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
    const char* m_pszText;
    LocalDateTime m_expected;
};

struct RefusedCase {
    const char* m_pszText;
    const char* m_pszWhy;
};

// Renders all six fields as one string so that EXPECT_EQ shows both dates in full when they
// differ.
std::string Fields(const LocalDateTime& d) {
    return std::to_string(d.m_nYear) + "-" + std::to_string(d.m_nMonth) + "-" + std::to_string(d.m_nDay) +
           " " + std::to_string(d.m_nHour) + ":" + std::to_string(d.m_nMinute) + ":" +
           std::to_string(d.m_nSecond);
}

TEST(ParseDateText, ReadsTheEngineTextsAndTheirVariants) {
    // Two-digit years 00 to 68 read as 20xx and 69 to 99 as 19xx, and four-digit years are kept.
    // One-digit month, day and hour are allowed, the seconds or the whole time may be left out,
    // and blanks around and between the parts are skipped.
    const ReadCase arrCases[] = {
        {"03/07/10 14:05:09", {2010, 3, 7, 14, 5, 9}},
        {"12/31/99 23:59:59", {1999, 12, 31, 23, 59, 59}},
        {"01/01/00 00:00:00", {2000, 1, 1, 0, 0, 0}},
        {"06/15/30 12:00:00", {2030, 6, 15, 12, 0, 0}},
        {"06/15/68 12:00:00", {2068, 6, 15, 12, 0, 0}},
        {"06/15/69 12:00:00", {1969, 6, 15, 12, 0, 0}},
        {"02/29/00 08:30:00", {2000, 2, 29, 8, 30, 0}},
        {"03/07/2010 14:05:09", {2010, 3, 7, 14, 5, 9}},
        {"03/07/1910 14:05:09", {1910, 3, 7, 14, 5, 9}},
        {"3/7/10 4:05:09", {2010, 3, 7, 4, 5, 9}},
        {"03/07/10 14:05", {2010, 3, 7, 14, 5, 0}},
        {"03/07/10", {2010, 3, 7, 0, 0, 0}},
        {"  03/07/10   14:05:09  ", {2010, 3, 7, 14, 5, 9}},
    };
    for (const ReadCase& c : arrCases) {
        const std::optional<LocalDateTime> date = ParseDateText(c.m_pszText);
        ASSERT_TRUE(date.has_value()) << c.m_pszText;
        EXPECT_EQ(Fields(*date), Fields(c.m_expected)) << c.m_pszText;
    }
}

TEST(ParseDateText, RefusesTextsThatAreNoDate) {
    // Minutes and seconds need two digits, and the year needs two or four digits, a four-digit
    // year being at least 100. Each case carries the reason it must fail, printed with the text
    // when the check does not hold.
    const RefusedCase arrCases[] = {
        {"", "empty, as the engine writes a stamp before 1970"},
        {"   ", "blanks only"},
        {"13/01/10 00:00:00", "month 13"},
        {"00/01/10 00:00:00", "month 0"},
        {"04/31/10 00:00:00", "31 April"},
        {"02/29/01 00:00:00", "29 February of a common year"},
        {"02/29/00x", "text after the date"},
        {"03/07/10 24:00:00", "hour 24"},
        {"03/07/10 12:60:00", "minute 60"},
        {"03/07/10 12:00:60", "second 60"},
        {"03/07/10 12", "an hour without minutes"},
        {"03/07/10 12:5:00", "a one-digit minute"},
        {"03/07/10 12:00:00 PM", "a word after the time"},
        {"03/07/10 12:00:00:00", "a fourth time field"},
        {"03/07/10T12:00:00", "no blank between date and time"},
        {"03/07/100 12:00:00", "a three-digit year"},
        {"03/07/0099 12:00:00", "a four-digit year before 100"},
        {"003/07/10", "a three-digit month"},
        {"2010-03-07 14:05:09", "another order"},
        {"03.07.10 14:05:09", "other separators"},
    };
    for (const RefusedCase& c : arrCases) {
        EXPECT_FALSE(ParseDateText(c.m_pszText).has_value()) << c.m_pszWhy << ": \"" << c.m_pszText << "\"";
    }
}

TEST(ParseDateText, ReadsBackWhatStampDateTextWrites) {
    TimeZoneScope zone("Europe/Berlin");
    // Each stamp is written under Berlin time, read back and compared with ToLocalDateTime of the
    // same stamp, so every two-digit year StampDateText writes must land in the century the parser
    // picks.
    for (const std::int64_t t : {0LL, 946681199LL, 946681200LL, 1267967109LL, 1616893200LL, 1861916399LL,
                                 1893456000LL, 2524608000LL}) {
        const std::optional<LocalDateTime> date = ParseDateText(StampDateText(t));
        const std::optional<LocalDateTime> expected = ToLocalDateTime(t);
        ASSERT_TRUE(date.has_value() && expected.has_value()) << StampDateText(t);
        EXPECT_EQ(Fields(*date), Fields(*expected));
    }
}

} // namespace
