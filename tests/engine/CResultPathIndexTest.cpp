/*
 * Tests the index that finds result-table rows by a hash of folder and name. Each lookup also
 * compares the real folder and name text, so a path whose hash matches is not enough to count as
 * present. The tests build hashes with the same two-step folder-then-name hashing the index
 * expects, add thousands of rows, check that a child folder's hash can be built from its parent's,
 * and check that rows already in the table are indexed when the index is made.
 */
#include "engine/CResultPathIndex.h"

#include <gtest/gtest.h>

namespace {

// Hashes the folder text first and then folds the name into it; every lookup below must use this
// same two-step hash for the path to be found.
CResultPathIndex::PathHash HashOf(const std::string& strFolder, const std::string& strName) {
    return CResultPathIndex::HashName(CResultPathIndex::HashFolder(strFolder), strName);
}

void AddRow(CAppData& appData, CResultPathIndex& index, const std::string& strFolder,
            const std::string& strName) {
    appData.m_results.AppendRow(strName, "", "", strFolder, 0, {});
    // AppendRow has just put the row last, so its index is the row count minus one, e.g. 0 for the
    // first row.
    index.Add(HashOf(strFolder, strName), appData.m_results.RowCount() - 1);
}

TEST(CResultPathIndex, FindsEveryAddedPathAcrossGrowthAndNoOther) {
    CAppData appData;
    CResultPathIndex index(appData);
    // There are 5000 adds spread over 37 folders by i % 37, so i = 40 gives "/d3/" and "f40", and
    // about 135 names share each folder.
    for (int i = 0; i < 5000; ++i) {
        AddRow(appData, index, "/d" + std::to_string(i % 37) + "/", "f" + std::to_string(i));
    }
    for (int i = 0; i < 5000; ++i) {
        const std::string strFolder = "/d" + std::to_string(i % 37) + "/";
        const std::string strName = "f" + std::to_string(i);
        EXPECT_TRUE(index.Contains(HashOf(strFolder, strName), strFolder, strName)) << i;
        // Each name fN is added only in folder N % 37, so the next folder never holds it; e.g. f36
        // lives in /d36/ and is probed in /d0/.
        const std::string strOther = "/d" + std::to_string((i + 1) % 37) + "/";
        EXPECT_FALSE(index.Contains(HashOf(strOther, strName), strOther, strName)) << i;
    }
}

TEST(CResultPathIndex, AChildFolderHashesLikeItsWholeText) {
    const auto parent = CResultPathIndex::HashFolder("/a/");
    // Hashing the child from its parent's hash must give the same value as hashing the whole text
    // with its trailing slash.
    EXPECT_EQ(CResultPathIndex::HashChildFolder(parent, "bc"), CResultPathIndex::HashFolder("/a/bc/"));
}

TEST(CResultPathIndex, IndexesTheRowsTheTableAlreadyHolds) {
    CAppData appData;
    appData.m_results.AppendRow("x.txt", "txt", "", "/data/", 1, {});
    // The row is appended before the index is built, so the constructor must pick up rows the
    // table already holds.
    const CResultPathIndex index(appData);
    EXPECT_TRUE(index.Contains(HashOf("/data/", "x.txt"), "/data/", "x.txt"));
    EXPECT_FALSE(index.Contains(HashOf("/data/", "X.txt"), "/data/", "X.txt"))
        << "paths compare case-sensitively";
}

} // namespace
