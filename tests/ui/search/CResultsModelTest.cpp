/*
 * Checks the results table model that sits over the application's result rows. The model shows
 * nothing until Refresh copies the table's rows in. It numbers each row by its table position and
 * reorders only its own view when SortByColumn is called. Each test fills a three-row table in the
 * fixture, refreshes, then reads cells back by view row, so every expected list is in view order.
 * ResultRow maps a view row back to its table row, and an attached QItemSelectionModel must keep
 * its selection on the same files across a sort.
 */
#include "ui/search/CResultsModel.h"

#include "app/CAppData.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// These match the headings checked in HeadingsAndAlignments: column 0 is the row number, 1 Name, 4
// Size and 5 Date.
constexpr int COLUMN_NAME = 1;
constexpr int COLUMN_SIZE = 4;
constexpr int COLUMN_DATE = 5;

// One header click and the sort state expected after it. A column outside 0..5 is expected to
// leave the previous state as it was.
struct DirectionCase {
    int m_nColumn;
    int m_nExpectedColumn;
    bool m_bExpectedAscending;
};

class ResultsModelTest : public testing::Test {
protected:
    // Rows in table order are beta, Alpha, Gamma. The names differ in case, two sizes lie above
    // the 32-bit range beside a zero, and the dates come in a different order as text than as
    // times.
    ResultsModelTest() {
        AddRow("beta.txt", "txt", 4294967296, "03/07/10 14:05:09");
        AddRow("Alpha.DOC", "doc", 5368709120, "12/31/99 23:59:59");
        AddRow("Gamma.doc", "doc", 0, "01/01/00 00:00:00");
    }

    void AddRow(const char* pszName, const char* pszType, std::uint64_t nSize, const char* pszDate) {
        m_appData.m_results.AppendRow(pszName, pszType, pszDate, "/home/user/", nSize, {});
    }

    // Reads the display text at a view row, which after a sort is not the same as the table row.
    QString Cell(int nViewRow, int nColumn) const {
        return m_model.data(m_model.index(nViewRow, nColumn)).toString();
    }

    QStringList Column(int nColumn) const {
        QStringList arrTexts;
        for (int nViewRow = 0; nViewRow < m_model.rowCount(); ++nViewRow) {
            arrTexts << Cell(nViewRow, nColumn);
        }
        return arrTexts;
    }

    CAppData m_appData;
    // Declared after m_appData, so the data it is built over exists first and outlives it.
    CResultsModel m_model{m_appData};
};

TEST_F(ResultsModelTest, HeadingsAndAlignments) {
    const QStringList arrHeadings = {"N", "Name", "Type", "Location", "Size", "Date"};
    m_model.Refresh();
    ASSERT_EQ(m_model.columnCount(), arrHeadings.size());
    for (int nColumn = 0; nColumn < m_model.columnCount(); ++nColumn) {
        const int nExpected = nColumn == 0 ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
        EXPECT_EQ(m_model.headerData(nColumn, Qt::Horizontal).toString(), arrHeadings[nColumn]);
        EXPECT_EQ(m_model.headerData(nColumn, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), nExpected);
        // Body cells in row 1 take the same alignment as their heading, and none of them is
        // editable.
        EXPECT_EQ(m_model.data(m_model.index(1, nColumn), Qt::TextAlignmentRole).toInt(), nExpected);
        EXPECT_FALSE(m_model.flags(m_model.index(1, nColumn)).testFlag(Qt::ItemIsEditable));
    }
    // There are no vertical headings; column 0 carries the row numbers instead.
    EXPECT_FALSE(m_model.headerData(0, Qt::Vertical).isValid());
}

TEST_F(ResultsModelTest, ShowsTheTableRowsAfterRefreshOnly) {
    // Before the first Refresh the model shows no rows, even though the fixture has already filled
    // the table.
    EXPECT_EQ(m_model.rowCount(), 0);
    m_model.Refresh();
    ASSERT_EQ(m_model.rowCount(), 3);
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
    const QStringList arrRow = {"2", "Alpha.DOC", "doc", "/home/user/", "5368709120", "12/31/99 23:59:59"};
    for (int nColumn = 0; nColumn < arrRow.size(); ++nColumn) {
        EXPECT_EQ(Cell(1, nColumn), arrRow[nColumn]);
    }
    // Row 3 is past the last row, so data returns an invalid QVariant.
    EXPECT_FALSE(m_model.data(m_model.index(3, 1)).isValid());

    AddRow("delta.log", "log", 1, "");
    EXPECT_EQ(m_model.rowCount(), 3) << "the table's new row waits for the next Refresh";
    // Refresh must emit exactly one modelReset, so that attached views rebuild all their rows.
    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    m_model.Refresh();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(Column(1), (QStringList{"beta.txt", "Alpha.DOC", "Gamma.doc", "delta.log"}));
}

TEST_F(ResultsModelTest, AClickFlipsTheColumnSortedLastAndStartsAnyOtherAscending) {
    m_model.Refresh();
    EXPECT_EQ(m_model.SortedColumn(), -1);
    EXPECT_TRUE(m_model.SortAscending());
    // Trace: the first click on Name starts ascending and each further click on it flips the
    // direction. A click on Size starts Size ascending, and going back to Name starts ascending
    // again rather than recalling Name's earlier direction. Columns 6 and -1 are out of range and
    // leave Name ascending.
    const DirectionCase arrClicks[] = {
        {COLUMN_NAME, COLUMN_NAME, true}, {COLUMN_NAME, COLUMN_NAME, false},
        {COLUMN_NAME, COLUMN_NAME, true}, {COLUMN_NAME, COLUMN_NAME, false},
        {COLUMN_SIZE, COLUMN_SIZE, true}, {COLUMN_NAME, COLUMN_NAME, true},
        {6, COLUMN_NAME, true},           {-1, COLUMN_NAME, true},
    };
    for (const DirectionCase& click : arrClicks) {
        m_model.SortByColumn(click.m_nColumn);
        EXPECT_EQ(m_model.SortedColumn(), click.m_nExpectedColumn) << "click on " << click.m_nColumn;
        EXPECT_EQ(m_model.SortAscending(), click.m_bExpectedAscending) << "click on " << click.m_nColumn;
    }
}

TEST_F(ResultsModelTest, SortsByTheClickedColumnsKind) {
    m_model.Refresh();
    m_model.SortByColumn(COLUMN_NAME);
    // Case is ignored here; a plain byte order would put Gamma.doc before beta.txt.
    EXPECT_EQ(Column(COLUMN_NAME), (QStringList{"Alpha.DOC", "beta.txt", "Gamma.doc"}));
    m_model.SortByColumn(COLUMN_NAME);
    EXPECT_EQ(Column(COLUMN_NAME), (QStringList{"Gamma.doc", "beta.txt", "Alpha.DOC"}));
    m_model.SortByColumn(COLUMN_SIZE);
    // Sizes sort by value, and the values above the 32-bit range come through intact.
    EXPECT_EQ(Column(COLUMN_SIZE), (QStringList{"0", "4294967296", "5368709120"}));
    m_model.SortByColumn(COLUMN_DATE);
    // Dates sort by time, not by text. As text 01/01/00 would come first, but here 12/31/99
    // 23:59:59 is the earliest.
    EXPECT_EQ(Column(COLUMN_DATE),
              (QStringList{"12/31/99 23:59:59", "01/01/00 00:00:00", "03/07/10 14:05:09"}));
    // Date order puts table rows 1, 2 and 0 on top, so the number column reads 2, 3, 1.
    EXPECT_EQ(Column(0), (QStringList{"2", "3", "1"})) << "each row keeps its number";
}

TEST_F(ResultsModelTest, RefreshShowsTableOrderAndKeepsTheRememberedDirection) {
    m_model.Refresh();
    m_model.SortByColumn(COLUMN_SIZE);
    m_model.SortByColumn(COLUMN_SIZE);
    EXPECT_EQ(Column(COLUMN_SIZE), (QStringList{"5368709120", "4294967296", "0"}));

    // Refresh puts the rows back in table order but keeps Size and descending as the remembered
    // state. The next click on Size therefore flips to ascending.
    m_model.Refresh();
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(m_model.SortedColumn(), COLUMN_SIZE);
    EXPECT_FALSE(m_model.SortAscending());

    m_model.SortByColumn(COLUMN_SIZE);
    EXPECT_TRUE(m_model.SortAscending());
    EXPECT_EQ(Column(COLUMN_SIZE), (QStringList{"0", "4294967296", "5368709120"}));
}

TEST_F(ResultsModelTest, ResultRowNamesTheFileShownAfterASort) {
    m_model.Refresh();
    m_model.SortByColumn(COLUMN_SIZE);
    m_model.SortByColumn(COLUMN_SIZE);
    const char* arrNames[] = {"Alpha.DOC", "beta.txt", "Gamma.doc"};
    for (int nViewRow = 0; nViewRow < 3; ++nViewRow) {
        // After the descending size sort, view row 0 is Alpha.DOC at table row 1. ResultRow(0) is
        // therefore 1, and its number cell reads 2.
        const std::int32_t nRow = m_model.ResultRow(nViewRow);
        ASSERT_GE(nRow, 0);
        EXPECT_EQ(m_appData.m_results.Name(nRow), arrNames[nViewRow]);
        EXPECT_EQ(Cell(nViewRow, 0).toInt(), nRow + 1);
    }
    // View rows outside 0..rowCount-1 map to -1.
    EXPECT_EQ(m_model.ResultRow(3), -1);
    EXPECT_EQ(m_model.ResultRow(-1), -1);
}

TEST_F(ResultsModelTest, SelectionAndCurrentRowFollowTheirFilesThroughASort) {
    m_model.Refresh();
    // Selects view rows 0 (beta.txt) and 2 (Gamma.doc) and makes row 2, column 3 the current index
    // without changing the selection.
    QItemSelectionModel selection(&m_model);
    const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    selection.select(m_model.index(0, 0), flags);
    selection.select(m_model.index(2, 0), flags);
    selection.setCurrentIndex(m_model.index(2, 3), QItemSelectionModel::NoUpdate);

    // Ascending date order is Alpha, Gamma, beta. If the model did not move persistent indexes
    // with their rows, the selection would stay on view rows 0 and 2, which now hold Alpha and
    // beta.
    m_model.SortByColumn(COLUMN_DATE);

    QStringList arrSelected;
    for (const QModelIndex& index : selection.selectedRows()) {
        arrSelected << Cell(index.row(), COLUMN_NAME);
    }
    arrSelected.sort();
    EXPECT_EQ(arrSelected, (QStringList{"Gamma.doc", "beta.txt"}));
    EXPECT_EQ(selection.selectedIndexes().size(), 2 * m_model.columnCount()) << "whole rows stay selected";
    EXPECT_EQ(Cell(selection.currentIndex().row(), COLUMN_NAME), "Gamma.doc");
    // The current index keeps its column; only its row moves with the file.
    EXPECT_EQ(selection.currentIndex().column(), 3);
}

} // namespace
