/*
 * Checks that a fresh CAppData starts with zeroed window values, and that SetDefaultSettings
 * resets the window, password and job fields after they were changed, while it keeps the install
 * folder and the locations.
 */
#include "app/CAppData.h"

#include "engine/JobProtocol.h"

#include <gtest/gtest.h>

namespace {

TEST(CAppData, WindowValuesAreZeroBeforeAnyLoadAndDefaultsAfterSetDefaultSettings) {
    CAppData appData;
    EXPECT_EQ(appData.m_nWindowLeft, 0);
    EXPECT_EQ(appData.m_nWindowHeight, 0);
    EXPECT_EQ(appData.m_nDividerPos, 0);

    // A delete job is started first, so the test shows that the defaults also return both job
    // fields to JOB_NONE.
    BeginJob(appData, CAppData::JOB_DELETE);
    appData.m_bPasswordProtect = 1;
    appData.m_strPasswordDigest = "ABC";
    appData.m_strInstallDir = "/opt/v/";
    appData.m_arrLocations = {"/data"};
    appData.SetDefaultSettings();

    EXPECT_EQ(appData.m_nWindowLeft, 20);
    EXPECT_EQ(appData.m_nWindowTop, 20);
    EXPECT_EQ(appData.m_nWindowWidth, 650);
    EXPECT_EQ(appData.m_nWindowHeight, 450);
    EXPECT_EQ(appData.m_nShowState, 1);
    EXPECT_EQ(appData.m_nDividerPos, 140);
    EXPECT_EQ(appData.m_bPasswordProtect, 0);
    EXPECT_EQ(appData.m_strPasswordDigest, "");
    EXPECT_EQ(appData.m_bStartWithWindows, 0);
    EXPECT_EQ(appData.m_nRequestedJob, CAppData::JOB_NONE);
    EXPECT_EQ(appData.m_nActivity, CAppData::JOB_NONE);
    EXPECT_EQ(appData.m_strInstallDir, "/opt/v/");
    EXPECT_EQ(appData.m_arrLocations.size(), 1u);
}

} // namespace
