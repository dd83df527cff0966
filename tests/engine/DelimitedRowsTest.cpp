/*
 * Checks how search results become delimited text: single fields escaped for TSV or quoted for
 * CSV, the heading line, and whole rows built from a listed result.
 */
#include "engine/DelimitedRows.h"

#include "app/CAppData.h"

#include <gtest/gtest.h>

namespace {

std::string Tsv(std::string_view field) {
    std::string strOut;
    AppendTsvField(strOut, field);
    return strOut;
}

std::string Csv(std::string_view field) {
    std::string strOut;
    AppendCsvField(strOut, field);
    return strOut;
}

// TSV writes tab, newline, carriage return and backslash as \t, \n, \r and \\, and passes every
// other byte, including non-ASCII ones, through unchanged.
TEST(DelimitedFields, TsvEscapesOnlyWhatWouldBreakARow) {
    EXPECT_EQ(Tsv("plain name.txt"), "plain name.txt");
    EXPECT_EQ(Tsv("a\tb\nc\rd\\e"), "a\\tb\\nc\\rd\\\\e");
    EXPECT_EQ(Tsv("caf\xe9"), "caf\xe9");
}

// CSV wraps a field in quotes only when it holds a comma, quote or line break, doubles each inner
// quote, and keeps a line break as is inside the quotes.
TEST(DelimitedFields, CsvQuotesFieldsWithCommasQuotesOrLineBreaks) {
    EXPECT_EQ(Csv("plain"), "plain");
    EXPECT_EQ(Csv("a,b"), "\"a,b\"");
    EXPECT_EQ(Csv("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(Csv("two\nlines"), "\"two\nlines\"");
    EXPECT_EQ(Csv("\xff\xfe"), "\xff\xfe");
}

// Rows give a 1-based number followed by name, type, location, size and date, an order unlike
// AppendRow's arguments. CSV lines end in CR LF and TSV lines in LF. An empty date leaves an empty
// last field, and the largest 64-bit size is written in full.
TEST(DelimitedRows, ATableRowKeepsItsNumberAndItsFieldsAsTheListShowsThem) {
    CAppData appData;
    appData.m_results.AppendRow("first.txt", "txt", "03/07/10 14:05:09", "/data/", 12, {});
    appData.m_results.AppendRow("x,\"y\".log", "log", "", "/a b/", 18446744073709551615ULL, {});
    EXPECT_EQ(DelimitedHeading(RowDelimiting::CSV), "N,Name,Type,Location,Size,Date\r\n");
    EXPECT_EQ(DelimitedHeading(RowDelimiting::TSV), "N\tName\tType\tLocation\tSize\tDate\n");
    EXPECT_EQ(DelimitedRow(ListedResultRow(appData, 1), RowDelimiting::CSV),
              "2,\"x,\"\"y\"\".log\",log,/a b/,18446744073709551615,\r\n");
    EXPECT_EQ(DelimitedRow(ListedResultRow(appData, 0), RowDelimiting::TSV),
              "1\tfirst.txt\ttxt\t/data/\t12\t03/07/10 14:05:09\n");
}

} // namespace
