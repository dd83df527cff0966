/*
 * Checks that the age bounds of a find request, once turned into search criteria by ApplyAges
 * against a fixed run start, accept or refuse a file by its modified stamp exactly at each bound.
 * Each case sets one or both bounds, places the stamp a given number of seconds before the start,
 * and compares MatchFile's verdict.
 */
#include "AgeCriteria.h"

#include "engine/MatchFile.h"
#include "platform/FileTime.h"

#include <gtest/gtest.h>

namespace {

// A fixed run start in Unix seconds, so every stamp and bound is the same on each run, whatever
// the clock says.
constexpr std::int64_t START = 1760000000;
constexpr std::int64_t DAY = 86400;

struct AgeCase {
    const char* m_pszName;
    std::int64_t m_nOlderThan;
    std::int64_t m_nNewerThan;
    // Seconds before the start of the run at which the modified stamp lies, and whether it matches.
    std::int64_t m_nAge;
    bool m_bMatches;
};

class Ages : public testing::TestWithParam<AgeCase> {};

TEST_P(Ages, HoldAtTheirBoundsToTheSecond) {
    const AgeCase& c = GetParam();
    FindRequest request;
    request.m_nOlderThanSeconds = c.m_nOlderThan;
    request.m_nNewerThanSeconds = c.m_nNewerThan;
    SearchCriteria criteria;
    ApplyAges(request, START, criteria);
    FileFacts facts;
    facts.m_name = "x.tmp";
    // The stamp is START minus the age, so a negative age lies after the start: NewerInTheFuture
    // uses -60, a stamp one minute later, and still matches the newer bound.
    facts.m_ftWritten = FileTimeFromUnix(START - c.m_nAge, 0);
    MatchDetails details;
    EXPECT_EQ(MatchFile(criteria, facts, details), c.m_bMatches);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, Ages,
    testing::Values(AgeCase{"OlderAtTheBound", 30 * DAY, FindRequest::NO_AGE, 30 * DAY, true},
                    AgeCase{"OlderASecondShort", 30 * DAY, FindRequest::NO_AGE, 30 * DAY - 1, false},
                    AgeCase{"OlderLongAgo", 30 * DAY, FindRequest::NO_AGE, 400 * DAY, true},
                    AgeCase{"NewerAtTheBound", FindRequest::NO_AGE, 12 * 3600, 12 * 3600, true},
                    AgeCase{"NewerASecondPast", FindRequest::NO_AGE, 12 * 3600, 12 * 3600 + 1, false},
                    AgeCase{"NewerInTheFuture", FindRequest::NO_AGE, 12 * 3600, -60, true},
                    AgeCase{"BothInside", DAY, 7 * DAY, 3 * DAY, true},
                    AgeCase{"BothTooYoung", DAY, 7 * DAY, DAY - 1, false},
                    AgeCase{"BothTooOld", DAY, 7 * DAY, 7 * DAY + 1, false},
                    AgeCase{"NeitherMatchesAnyAge", FindRequest::NO_AGE, FindRequest::NO_AGE, 9999 * DAY,
                            true}),
    [](const testing::TestParamInfo<AgeCase>& info) { return info.param.m_pszName; });

} // namespace
