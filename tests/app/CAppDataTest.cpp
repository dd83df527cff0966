#include "app/CAppData.h"

#include "engine/JobProtocol.h"

#include <gtest/gtest.h>

namespace {

void AppendNumbered(CAppData& appData, int nRow) {
    const std::string strNumber = std::to_string(nRow);
    appData.AppendResult("name" + strNumber, "t" + strNumber, "date" + strNumber, "/f" + strNumber + "/",
                         static_cast<std::uint64_t>(nRow * 100),
                         FileIdentity{1, 0, static_cast<std::uint64_t>(nRow)});
}

TEST(CAppData, WindowValuesAreZeroBeforeAnyLoadAndDefaultsAfterSetDefaultSettings) {
    CAppData appData;
    EXPECT_EQ(appData.m_nWindowLeft, 0);
    EXPECT_EQ(appData.m_nWindowHeight, 0);
    EXPECT_EQ(appData.m_nDividerPos, 0);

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

TEST(CAppData, AppendedRowStartsUnmarked) {
    CAppData appData;
    AppendNumbered(appData, 7);
    ASSERT_EQ(appData.ResultCount(), 1);
    EXPECT_EQ(appData.m_arrMarks[0], 0);
    EXPECT_EQ(appData.m_arrFolders[0] + appData.m_arrNames[0], "/f7/name7");
    EXPECT_EQ(appData.m_arrIdentities[0], (FileIdentity{1, 0, 7}));
}

TEST(CAppData, RemovingRowZeroMovesEveryColumnUpTogether) {
    CAppData appData;
    for (int nRow = 0; nRow < 3; ++nRow) {
        AppendNumbered(appData, nRow);
    }
    appData.m_arrMarks[2] = 1;

    appData.RemoveResult(0);

    ASSERT_EQ(appData.ResultCount(), 2);
    for (int nRow = 0; nRow < 2; ++nRow) {
        const std::string strFormer = std::to_string(nRow + 1);
        EXPECT_EQ(appData.m_arrNames[nRow], "name" + strFormer);
        EXPECT_EQ(appData.m_arrTypes[nRow], "t" + strFormer);
        EXPECT_EQ(appData.m_arrDates[nRow], "date" + strFormer);
        EXPECT_EQ(appData.m_arrFolders[nRow], "/f" + strFormer + "/");
        EXPECT_EQ(appData.m_arrSizes[nRow], static_cast<std::uint64_t>((nRow + 1) * 100));
        EXPECT_EQ(appData.m_arrIdentities[nRow].m_nInode, static_cast<std::uint64_t>(nRow + 1));
    }
    EXPECT_EQ(appData.m_arrMarks[0], 0);
    EXPECT_EQ(appData.m_arrMarks[1], 1);
}

TEST(CAppData, RemovingFlaggedRowsKeepsTheOthersInOrderWithAllTheirColumns) {
    CAppData appData;
    for (int nRow = 0; nRow < 5; ++nRow) {
        AppendNumbered(appData, nRow);
    }
    appData.m_arrMarks[3] = 1;

    appData.RemoveResults({true, false, true, false, true});

    ASSERT_EQ(appData.ResultCount(), 2);
    EXPECT_EQ(appData.m_arrNames, (std::vector<std::string>{"name1", "name3"}));
    EXPECT_EQ(appData.m_arrFolders, (std::vector<std::string>{"/f1/", "/f3/"}));
    EXPECT_EQ(appData.m_arrSizes, (std::vector<std::uint64_t>{100, 300}));
    EXPECT_EQ(appData.m_arrMarks, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(appData.m_arrIdentities[1].m_nInode, 3u);
    EXPECT_EQ(appData.m_arrTypes.size(), 2u);
    EXPECT_EQ(appData.m_arrDates.size(), 2u);
}

TEST(CAppData, ClearResultsEmptiesEveryColumnAndLeavesTheCountToTheCaller) {
    CAppData appData;
    AppendNumbered(appData, 1);
    AppendNumbered(appData, 2);
    appData.m_nFoundCount = 2;

    appData.ClearResults();

    EXPECT_EQ(appData.ResultCount(), 0);
    EXPECT_TRUE(appData.m_arrTypes.empty() && appData.m_arrDates.empty() && appData.m_arrFolders.empty());
    EXPECT_TRUE(appData.m_arrMarks.empty() && appData.m_arrSizes.empty() && appData.m_arrIdentities.empty());
    EXPECT_EQ(appData.m_arrNames.capacity(), 0u);
    EXPECT_EQ(appData.m_nFoundCount, 2);
}

} // namespace
