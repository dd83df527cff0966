/*
 * Checks that PrepareSearch empties the previous results and found count before it judges the
 * form, and that a job started with BeginJob is both requested and running until EndJob makes the
 * state idle again.
 */
#include "engine/JobProtocol.h"

#include <gtest/gtest.h>

namespace {

TEST(JobProtocol, PrepareSearchEmptiesTheTableFirstThenRefusesTheFormBeforeTheLocations) {
    struct Case {
        const char* m_pszPattern;
        std::vector<std::string> m_arrLocations;
        CriteriaVerdict m_verdict;
    };
    // The cases are ordered to show precedence. A pattern without a wildcard is refused as
    // BadTypeText even with no location, so the form is judged before the locations are.
    const Case arrCases[] = {{"doc", {}, CriteriaVerdict::BadTypeText},
                             {"*.doc", {}, CriteriaVerdict::NoLocation},
                             {"*.doc", {"/data"}, CriteriaVerdict::Accepted}};
    for (const Case& c : arrCases) {
        CAppData appData;
        // One old row and a count of one are seeded so the checks below prove the table is emptied
        // on every verdict, refusals included.
        appData.m_results.AppendRow("old.doc", "doc", "", "/data/", 1, {});
        appData.m_nFoundCount = 1;
        appData.m_arrLocations = c.m_arrLocations;
        SearchFormValues form;
        form.m_bSpecifyType = true;
        form.m_strPattern = c.m_pszPattern;
        SearchCriteria criteria;

        EXPECT_EQ(PrepareSearch(appData, form, criteria), c.m_verdict) << c.m_pszPattern;
        EXPECT_EQ(appData.m_results.RowCount(), 0);
        EXPECT_EQ(appData.m_nFoundCount, 0);
    }
    EXPECT_STREQ(CriteriaVerdictText(CriteriaVerdict::NoLocation), "Please select any folder.");
}

TEST(JobProtocol, AJobBegunIsAskedForAndRunningUntilItEnds) {
    CAppData appData;
    EXPECT_TRUE(IsIdle(appData));
    // BeginJob sets the requested job and the running activity together, and either one being set
    // makes IsIdle false.
    BeginJob(appData, CAppData::JOB_DELETE);
    EXPECT_EQ(appData.m_nRequestedJob, CAppData::JOB_DELETE);
    EXPECT_EQ(appData.m_nActivity, CAppData::JOB_DELETE);
    EXPECT_FALSE(IsIdle(appData));
    EndJob(appData);
    EXPECT_TRUE(IsIdle(appData));
}

} // namespace
