/*
 * Calls the result writers directly on a hand-built CAppData and compares the exact bytes each
 * format produces: TSV, CSV, NUL-ended paths and the aligned table. Written captures the output in
 * memory. For the row formats it writes the heading and then each row through ListedResultRow,
 * while WriteTable produces the whole table, closing count included. The fixture's second row
 * packs in a comma, quotes, a tab, a byte that is not UTF-8, a backslash, empty fields and the
 * largest 64-bit size, so each format shows its own escaping.
 */
#include "ResultWriter.h"

#include "engine/DelimitedRows.h"

#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

std::string Visible(std::string_view field) {
    std::string strOut;
    AppendVisibleField(strOut, field);
    return strOut;
}

std::string Written(const CAppData& appData, FindRequest::Format nFormat) {
    char* pBuffer = nullptr;
    std::size_t nSize = 0;
    // open_memstream writes into a malloc'd buffer that grows as the stream is written.
    std::FILE* pOut = open_memstream(&pBuffer, &nSize);
    if (nFormat == FindRequest::FORMAT_TABLE) {
        WriteTable(pOut, appData);
    } else {
        WriteHeading(pOut, nFormat);
        for (std::int32_t nRow = 0; nRow < appData.m_results.RowCount(); ++nRow) {
            WriteRow(pOut, ListedResultRow(appData, nRow), nFormat);
        }
    }
    // pBuffer and nSize are final only once the stream is closed, so the stream is closed before
    // they are read.
    std::fclose(pOut);
    std::string strText(pBuffer, nSize);
    // The buffer belongs to the caller and is released with free.
    std::free(pBuffer);
    return strText;
}

class WrittenResults : public testing::Test {
protected:
    WrittenResults() {
        m_appData.m_results.AppendRow("plain.txt", "txt", "03/07/10 14:05:09", "/data/", 12, {});
        m_appData.m_results.AppendRow("a,b \"c\"\td\xff", "", "", "/x\\y/", 18446744073709551615ULL, {});
        // The found count of 5 differs from the two rows, so the table's last line shows that it
        // comes from m_nFoundCount.
        m_appData.m_nFoundCount = 5;
    }
    CAppData m_appData;
};

TEST(ResultFields, VisibleEscapesBytesThatAreNotUtf8AndControls) {
    // Valid UTF-8 passes through. A lone byte that is not UTF-8, a control byte and DEL become \x
    // and two hex digits, and a backslash is doubled so escapes stay unambiguous.
    EXPECT_EQ(Visible("Ärger.txt"), "Ärger.txt");
    EXPECT_EQ(Visible("caf\xe9"), "caf\\xe9");
    EXPECT_EQ(Visible("a\nb\x7f"), "a\\x0ab\\x7f");
    EXPECT_EQ(Visible("back\\slash"), "back\\\\slash");
}

TEST_F(WrittenResults, TsvHasTheHeadingAndTheRowsOnly) {
    EXPECT_EQ(Written(m_appData, FindRequest::FORMAT_TSV),
              "N\tName\tType\tLocation\tSize\tDate\n"
              "1\tplain.txt\ttxt\t/data/\t12\t03/07/10 14:05:09\n"
              "2\ta,b \"c\"\\td\xff\t\t/x\\\\y/\t18446744073709551615\t\n");
}

TEST_F(WrittenResults, CsvEndsLinesWithCarriageReturnLineFeed) {
    EXPECT_EQ(Written(m_appData, FindRequest::FORMAT_CSV),
              "N,Name,Type,Location,Size,Date\r\n"
              "1,plain.txt,txt,/data/,12,03/07/10 14:05:09\r\n"
              "2,\"a,b \"\"c\"\"\td\xff\",,/x\\y/,18446744073709551615,\r\n");
}

TEST_F(WrittenResults, NullWritesFullPathsEachEndedByANulByte) {
    EXPECT_EQ(Written(m_appData, FindRequest::FORMAT_NULL),
              std::string("/data/plain.txt\0/x\\y/a,b \"c\"\td\xff\0", 32));
}

TEST(DisplayWidths, WideCharactersTakeTwoColumnsAndCombiningOnesNone) {
    // The widths below assume a UTF-8 character type locale, so it is set first.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    EXPECT_EQ(DisplayWidth("plain"), 5u);
    EXPECT_EQ(DisplayWidth("\xe6\x97\xa5\xe6\x9c\xac.txt"), 8u);
    EXPECT_EQ(DisplayWidth("e\xcc\x81"), 1u);
    // An escaped byte is measured as the four characters it prints as.
    EXPECT_EQ(DisplayWidth("\\xff"), 4u);
}

TEST_F(WrittenResults, TableAlignsColumnsAndNumbersToTheRight) {
    EXPECT_EQ(Written(m_appData, FindRequest::FORMAT_TABLE),
              "N  Name              Type  Location                  Size  Date\n"
              "1  plain.txt         txt   /data/                      12  03/07/10 14:05:09\n"
              "2  a,b \"c\"\\x09d\\xff        /x\\\\y/    18446744073709551615\n"
              "Total number of found files: 5\n");
}

} // namespace
