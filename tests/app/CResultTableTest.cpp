/*
 * Checks that CResultTable keeps its columns (name, type, date, folder, size, identity, mark and
 * location length) aligned row by row as rows are appended, removed singly or by flags, marked and
 * cleared. Rows come from AppendNumbered, which puts the row number in every column. A column that
 * slips out of step therefore shows up as a wrong number in one of the expectations.
 */
#include "app/CResultTable.h"

#include "ResultColumn.h"
#include "app/CAppData.h"

#include <gtest/gtest.h>

namespace {

// Row n gets size n*100, inode n and location length n+2; row 9, for example, is name9 in /f9/
// with size 900 and length 11.
void AppendNumbered(CResultTable& table, int nRow) {
    const std::string strNumber = std::to_string(nRow);
    table.AppendRow("name" + strNumber, "t" + strNumber, "date" + strNumber, "/f" + strNumber + "/",
                    static_cast<std::uint64_t>(nRow * 100),
                    FileIdentity{1, 0, static_cast<std::uint64_t>(nRow)},
                    static_cast<std::uint32_t>(nRow + 2));
}

// The folder keeps its trailing '/', so folder plus name gives the full path; a new row's mark is
// 0.
TEST(CResultTable, AppendedRowStartsUnmarked) {
    CResultTable table;
    AppendNumbered(table, 7);
    ASSERT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Mark(0), 0);
    EXPECT_EQ(table.Folder(0) + table.Name(0), "/f7/name7");
    EXPECT_EQ(table.Identity(0), (FileIdentity{1, 0, 7}));
}

// The mark set on old row 2 must move with it to row 1, and the other columns must shift by the
// same one row.
TEST(CResultTable, RemovingRowZeroMovesEveryColumnUpTogether) {
    CResultTable table;
    for (int nRow = 0; nRow < 3; ++nRow) {
        AppendNumbered(table, nRow);
    }
    table.SetMark(2, 1);

    table.RemoveRow(0);

    ASSERT_EQ(table.RowCount(), 2);
    for (int nRow = 0; nRow < 2; ++nRow) {
        const std::string strFormer = std::to_string(nRow + 1);
        EXPECT_EQ(table.Name(nRow), "name" + strFormer);
        EXPECT_EQ(table.Type(nRow), "t" + strFormer);
        EXPECT_EQ(table.Date(nRow), "date" + strFormer);
        EXPECT_EQ(table.Folder(nRow), "/f" + strFormer + "/");
        EXPECT_EQ(table.Size(nRow), static_cast<std::uint64_t>((nRow + 1) * 100));
        EXPECT_EQ(table.Identity(nRow).m_nInode, static_cast<std::uint64_t>(nRow + 1));
    }
    EXPECT_EQ(table.Mark(0), 0);
    EXPECT_EQ(table.Mark(1), 1);
}

// The flags match the rows in order, and true removes. Old rows 1 and 3 remain, and row 3's mark 1
// travels with it to index 1.
TEST(CResultTable, RemovingFlaggedRowsKeepsTheOthersInOrderWithAllTheirColumns) {
    CResultTable table;
    for (int nRow = 0; nRow < 5; ++nRow) {
        AppendNumbered(table, nRow);
    }
    table.SetMark(3, 1);

    table.RemoveRows({true, false, true, false, true});

    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_EQ(ResultColumn(table, &CResultTable::Name), (std::vector<std::string>{"name1", "name3"}));
    EXPECT_EQ(ResultColumn(table, &CResultTable::Folder), (std::vector<std::string>{"/f1/", "/f3/"}));
    EXPECT_EQ(ResultColumn(table, &CResultTable::Size), (std::vector<std::uint64_t>{100, 300}));
    EXPECT_EQ(ResultColumn(table, &CResultTable::Mark), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(table.Identity(1).m_nInode, 3u);
    EXPECT_EQ(ResultColumn(table, &CResultTable::Type), (std::vector<std::string>{"t1", "t3"}));
    EXPECT_EQ(ResultColumn(table, &CResultTable::Date), (std::vector<std::string>{"date1", "date3"}));
}

// SetAllMarks touches only the mark column; SetMark afterwards still changes a single row.
TEST(CResultTable, SettingEveryMarkLeavesTheOtherColumns) {
    CResultTable table;
    for (int nRow = 0; nRow < 3; ++nRow) {
        AppendNumbered(table, nRow);
    }
    table.SetAllMarks(1);
    EXPECT_EQ(ResultColumn(table, &CResultTable::Mark), (std::vector<std::int32_t>{1, 1, 1}));

    table.SetAllMarks(0);
    table.SetMark(1, 1);

    EXPECT_EQ(ResultColumn(table, &CResultTable::Mark), (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(ResultColumn(table, &CResultTable::Name),
              (std::vector<std::string>{"name0", "name1", "name2"}));
}

// Clear is expected to free the storage (Capacity 0) and to leave m_nFoundCount alone, since the
// caller keeps that count.
TEST(CResultTable, ClearEmptiesEveryColumnAndLeavesTheCountToTheCaller) {
    CAppData appData;
    AppendNumbered(appData.m_results, 1);
    AppendNumbered(appData.m_results, 2);
    appData.m_results.SetMark(0, 1);
    appData.m_nFoundCount = 2;

    appData.m_results.Clear();

    EXPECT_EQ(appData.m_results.RowCount(), 0);
    EXPECT_EQ(appData.m_results.Capacity(), 0u);
    EXPECT_EQ(appData.m_nFoundCount, 2);
    // A row appended now is row 0 in every column: no column kept a row of before.
    AppendNumbered(appData.m_results, 9);
    const CResultTable& table = appData.m_results;
    EXPECT_EQ(table.Name(0), "name9");
    EXPECT_EQ(table.Type(0), "t9");
    EXPECT_EQ(table.Date(0), "date9");
    EXPECT_EQ(table.Folder(0), "/f9/");
    EXPECT_EQ(table.Mark(0), 0);
    EXPECT_EQ(table.Size(0), 900u);
    EXPECT_EQ(table.Identity(0).m_nInode, 9u);
    // 11 is 9 + 2, the location length that AppendNumbered gives row 9.
    EXPECT_EQ(table.LocationLength(0), 11u);
}

} // namespace
