/*
 * Tests the helpers behind the result list's sorting. ReadNumberText parses cell text as a number,
 * and CompareRows compares two cell texts by a signed kind whose sign gives the direction.
 * ResultCellText yields a cell's text, and SortResultOrder reorders a vector of row indices by a
 * column. Helpers fill a CAppData table, sort a fresh table order and read the names back in that
 * order. The last fixture runs the scan worker over a temporary tree, so the sorted texts are the
 * ones a search actually produces.
 */
#include "engine/ResultOrder.h"

#include "CRecordingWorkerHost.h"
#include "TempTree.h"
#include "TimeZoneScope.h"
#include "engine/CScanEntriesThread.h"
#include "engine/JobProtocol.h"
#include "platform/TextCase.h"

#include <gtest/gtest.h>
#include <limits>
#include <numeric>

namespace {

// Column numbers as the list uses them. The expected texts further down show column 0 holds the
// row number and column 3 the location.
constexpr int COLUMN_NAME = 1;
constexpr int COLUMN_TYPE = 2;
constexpr int COLUMN_SIZE = 4;
constexpr int COLUMN_DATE = 5;
// Out-of-range numbers clamp to these bounds.
constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

struct NumberCase {
    const char* m_pszText;
    std::int64_t m_nExpected;
};

struct CompareCase {
    const char* m_pszFirst;
    const char* m_pszSecond;
    int m_nSignedKind;
    int m_nExpectedSign;
};

// CompareRows only promises a sign, so any result is folded to -1, 0 or 1 before comparing.
int SignOf(int n) {
    return (n > 0) - (n < 0);
}

using Names = std::vector<std::string>;

// Rows in table order, each with its name, type, size and date text.
struct Row {
    const char* m_pszName;
    const char* m_pszType;
    std::uint64_t m_nSize;
    const char* m_pszDate;
};

// AppendRow takes name, type, date text, location and size in that order, and every row gets the
// location "/data/".
void FillTable(CAppData& appData, std::initializer_list<Row> arrRows) {
    for (const Row& row : arrRows) {
        appData.m_results.AppendRow(row.m_pszName, row.m_pszType, row.m_pszDate, "/data/", row.m_nSize, {});
    }
}

// The identity order 0..n-1 is the table's own order.
std::vector<std::int32_t> TableOrder(const CAppData& appData) {
    std::vector<std::int32_t> arrOrder(static_cast<std::size_t>(appData.m_results.RowCount()));
    std::iota(arrOrder.begin(), arrOrder.end(), 0);
    return arrOrder;
}

Names NamesIn(const CAppData& appData, const std::vector<std::int32_t>& arrOrder) {
    Names arrNames;
    for (const std::int32_t nRow : arrOrder) {
        arrNames.push_back(appData.m_results.Name(nRow));
    }
    return arrNames;
}

// Each call sorts a new table order, so no result depends on an earlier sort.
Names SortedNames(const CAppData& appData, int nColumn, bool bAscending) {
    std::vector<std::int32_t> arrOrder = TableOrder(appData);
    SortResultOrder(appData, arrOrder, nColumn, bAscending);
    return NamesIn(appData, arrOrder);
}

// Leading whitespace and one sign are accepted, and reading stops at the first non-digit. No
// digits after the sign ("-", "- 5") gives 0. Overflow clamps instead of wrapping:
// 18446744073709551615 gives MAX.
TEST(ReadNumberText, ReadsAsAtolDoes) {
    const NumberCase arrCases[] = {
        {" 12", 12},
        {"-3", -3},
        {"+7", 7},
        {"4x", 4},
        {"12 34", 12},
        {"\t\n\v\f\r 5", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"5368709120", 5368709120},
        {"9223372036854775807", MAX},
        {"9223372036854775808", MAX},
        {"99999999999999999999", MAX},
        {"-9223372036854775808", MIN},
        {"-9223372036854775809", MIN},
        {"18446744073709551615", MAX},
    };
    for (const NumberCase& c : arrCases) {
        EXPECT_EQ(ReadNumberText(c.m_pszText), c.m_nExpected) << '"' << c.m_pszText << '"';
    }
}

TEST(CompareRows, OrdersByKindAndDirection) {
    // Numbers compare by value, so "2" sorts before "10". Text compares ignore case, non-ASCII
    // letters too. Dates read as month/day/year: "68" is later than "69", so 00–68 fall after
    // 69–99. A four-digit year equals its two-digit form, and a missing time means midnight. Empty
    // or invalid dates like "02/30/20" sort below every valid date and tie with each other. Kinds
    // 0 and 4 report equality.
    const CompareCase arrCases[] = {
        {"5368709120", "4294967296", SORT_NUMBER, 1},
        {"5368709120", "4294967296", -SORT_NUMBER, -1},
        {"2", "10", SORT_NUMBER, -1},
        {"-3", "2", SORT_NUMBER, -1},
        {"4x", "4", SORT_NUMBER, 0},
        {"", "abc", SORT_NUMBER, 0},
        {"-9223372036854775808", "9223372036854775807", SORT_NUMBER, -1},
        {"DOC", "doc", SORT_TEXT, 0},
        {"DOC", "doc", -SORT_TEXT, 0},
        {"apple", "Banana", SORT_TEXT, -1},
        {"apple", "Banana", -SORT_TEXT, 1},
        {"ÄRZTE", "ärzte", SORT_TEXT, 0},
        {"b", "ab", SORT_TEXT, 1},
        {"12/31/99 23:59:59", "01/01/00 00:00:00", SORT_DATE, -1},
        {"12/31/29 23:59:59", "01/01/30 00:00:00", SORT_DATE, -1},
        {"12/31/68 23:59:59", "01/01/69 00:00:00", SORT_DATE, 1},
        {"07/04/21 10:00:00", "07/04/21 09:59:59", SORT_DATE, 1},
        {"01/02/21 00:00:00", "12/01/20 00:00:00", SORT_DATE, 1},
        {"03/07/10 14:05:09", "03/07/10 14:05:09", SORT_DATE, 0},
        {"03/07/10 14:05:09", "03/07/10 14:05:09", -SORT_DATE, 0},
        {"03/07/2010 14:05:09", "03/07/10 14:05:09", SORT_DATE, 0},
        {"03/07/10", "03/07/10 00:00:00", SORT_DATE, 0},
        {"", "01/01/70 00:00:00", SORT_DATE, -1},
        {"02/30/20 00:00:00", "01/01/70 00:00:00", SORT_DATE, -1},
        {"", "01/01/70 00:00:00", -SORT_DATE, 1},
        {"", "not a date", SORT_DATE, 0},
        {"1", "2", 0, 0},
        {"1", "2", 4, 0},
    };
    for (const CompareCase& c : arrCases) {
        EXPECT_EQ(SignOf(CompareRows(c.m_pszFirst, c.m_pszSecond, c.m_nSignedKind)), c.m_nExpectedSign)
            << '"' << c.m_pszFirst << "\" against \"" << c.m_pszSecond << "\", kind " << c.m_nSignedKind;
    }
}

// The loop runs to RESULT_COLUMN_COUNT inclusive to show that a column past the end gives an empty
// text. Column 0 of row 1 reads "2", one-based, and sizes show as plain bytes.
TEST(ResultCellText, ShowsEachColumnOfTheRow) {
    CAppData appData;
    FillTable(appData, {{"a.txt", "txt", 1, "01/01/20 00:00:00"},
                        {"big.iso", "iso", 5368709120, "03/07/10 14:05:09"}});
    const char* arrExpected[] = {"2", "big.iso", "iso", "/data/", "5368709120", "03/07/10 14:05:09", ""};
    for (int nColumn = 0; nColumn <= RESULT_COLUMN_COUNT; ++nColumn) {
        EXPECT_EQ(ResultCellText(appData, 1, nColumn), arrExpected[nColumn]) << "column " << nColumn;
    }
}

// The first, second and third rows tie on date (one with a four-digit year), on size, and on type
// regardless of case. They keep table order in both directions, so descending is not the ascending
// result reversed.
TEST(SortResultOrder, EqualRowsKeepTheirOrderInBothDirections) {
    CAppData appData;
    FillTable(appData, {{"first", "doc", 7, "03/07/10 14:05:09"},
                        {"early", "txt", 3, "01/01/00 00:00:00"},
                        {"second", "DOC", 7, "03/07/10 14:05:09"},
                        {"late", "log", 9, "12/31/20 23:59:59"},
                        {"third", "Doc", 7, "03/07/2010 14:05:09"}});
    EXPECT_EQ(SortedNames(appData, COLUMN_DATE, true), (Names{"early", "first", "second", "third", "late"}));
    EXPECT_EQ(SortedNames(appData, COLUMN_DATE, false), (Names{"late", "first", "second", "third", "early"}));
    EXPECT_EQ(SortedNames(appData, COLUMN_SIZE, false), (Names{"late", "first", "second", "third", "early"}));
    EXPECT_EQ(SortedNames(appData, COLUMN_TYPE, true), (Names{"first", "second", "third", "late", "early"}));
    EXPECT_EQ(SortedNames(appData, COLUMN_TYPE, false), (Names{"early", "late", "first", "second", "third"}));
}

// "garbled" has month 31, so it is no date. It ties with the blank row, and both keep their table
// order at the front ascending and at the back descending.
TEST(SortResultOrder, TextsThatAreNoDateComeFirstAscendingAndLastDescending) {
    CAppData appData;
    FillTable(appData, {{"2010", "", 0, "03/07/10 14:05:09"},
                        {"blank", "", 0, ""},
                        {"1999", "", 0, "12/31/99 23:59:59"},
                        {"garbled", "", 0, "31/12/99 23:59:59"},
                        {"2000", "", 0, "01/01/00 00:00:00"}});
    EXPECT_EQ(SortedNames(appData, COLUMN_DATE, true), (Names{"blank", "garbled", "1999", "2000", "2010"}));
    EXPECT_EQ(SortedNames(appData, COLUMN_DATE, false), (Names{"2010", "2000", "1999", "blank", "garbled"}));
}

// Order {3,2,0,1} by type: rows 3, 0 and 1 share "x" and keep their given order, and row 2 ("y")
// goes last. Column 0 sorts by row index, and an unknown column leaves the order untouched.
TEST(SortResultOrder, SortsTheGivenOrderNotTheTable) {
    CAppData appData;
    FillTable(appData, {{"a", "x", 1, ""}, {"b", "x", 1, ""}, {"c", "y", 1, ""}, {"d", "x", 1, ""}});
    std::vector<std::int32_t> arrOrder = {3, 2, 0, 1};
    SortResultOrder(appData, arrOrder, COLUMN_TYPE, true);
    EXPECT_EQ(arrOrder, (std::vector<std::int32_t>{3, 0, 1, 2}));
    SortResultOrder(appData, arrOrder, 0, true);
    EXPECT_EQ(arrOrder, (std::vector<std::int32_t>{0, 1, 2, 3})) << "column N is the table order";
    SortResultOrder(appData, arrOrder, 0, false);
    EXPECT_EQ(arrOrder, (std::vector<std::int32_t>{3, 2, 1, 0}));
    SortResultOrder(appData, arrOrder, RESULT_COLUMN_COUNT, true);
    EXPECT_EQ(arrOrder, (std::vector<std::int32_t>{3, 2, 1, 0})) << "no such column";
}

// The rows of a real search, sorted as the list sorts them.
class SortFoundFilesTest : public testing::Test {
protected:
    // UTC makes each written Unix time turn into the date text shown beside it.
    SortFoundFilesTest() : m_zone("UTC") {}

    void AddFile(const std::string& strName, std::uint64_t nSize, std::int64_t tWritten) {
        m_tree.AddFile(strName, nSize);
        m_tree.SetTimes(strName, tWritten, tWritten);
    }

    // The only location is the tree's root. The job is begun before the worker starts, and Join
    // waits for the scan. Default criteria let every file through.
    void Search() {
        m_appData.m_arrLocations = {m_tree.Root()};
        BeginJob(m_appData, CAppData::JOB_SEARCH);
        CScanEntriesThread worker(&m_appData, SearchCriteria{});
        worker.Start(&m_host);
        worker.Join();
    }

    TimeZoneScope m_zone;
    TempTree m_tree;
    CAppData m_appData;
    CRecordingWorkerHost m_host;
};

// Sizes straddle 32 bits (4294967295, 4294967296, 5368709120), and dates straddle the two-digit
// year window. The two notes files tie when names are compared without case. Their order then
// depends on scan order, so only their lower-cased names are checked.
TEST_F(SortFoundFilesTest, SizesDatesAndNamesSortAsValues) {
    AddFile("five-gib.iso", 5368709120, 946684799); // 12/31/99 23:59:59
    AddFile("four-gib.iso", 4294967296, 946684800); // 01/01/00 00:00:00
    AddFile("Notes.DOC", 9, 1893455999);            // 12/31/29 23:59:59
    AddFile("notes.doc", 10, 1267967109);           // 03/07/10 14:05:09
    AddFile("archive.tar", 4294967295, 1893456000); // 01/01/30 00:00:00
    Search();
    ASSERT_EQ(m_appData.m_results.RowCount(), 5);

    EXPECT_EQ(SortedNames(m_appData, COLUMN_SIZE, true),
              (Names{"Notes.DOC", "notes.doc", "archive.tar", "four-gib.iso", "five-gib.iso"}));
    EXPECT_EQ(SortedNames(m_appData, COLUMN_DATE, true),
              (Names{"five-gib.iso", "four-gib.iso", "notes.doc", "Notes.DOC", "archive.tar"}));
    const Names arrByName = SortedNames(m_appData, COLUMN_NAME, true);
    EXPECT_EQ(Names(arrByName.begin(), arrByName.begin() + 3),
              (Names{"archive.tar", "five-gib.iso", "four-gib.iso"}));
    EXPECT_EQ(LowerCaseText(arrByName[3]), "notes.doc");
    EXPECT_EQ(LowerCaseText(arrByName[4]), "notes.doc");
}

} // namespace
