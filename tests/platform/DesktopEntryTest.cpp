/*
 * Tests DesktopEntryExecQuote, which turns a program path into an Exec value, and
 * DesktopEntryText, which builds a whole launcher entry with each value escaped.
 */
#include "platform/DesktopEntry.h"

#include <gtest/gtest.h>

namespace {

struct ExecCase {
    std::string m_strPath;
    // The Exec value as it stands in the file.
    std::string m_strExpected;
};

class DesktopEntryExecQuoteTest : public testing::TestWithParam<ExecCase> {};

TEST_P(DesktopEntryExecQuoteTest, QuotesEscapesAndDoublesPercent) {
    EXPECT_EQ(DesktopEntryExecQuote(GetParam().m_strPath), GetParam().m_strExpected);
}

// Plain paths stay bare. Whitespace, quotes, backslash, dollar, backtick, semicolon, shell
// characters or an empty path force double quotes. Inside them, quote, backtick, dollar and
// backslash get a backslash, then every backslash doubles again, so one backslash becomes four.
// Tab and newline become \t and \n. A percent sign doubles whether quoted or not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopEntryExecQuoteTest,
    testing::Values(ExecCase{"/opt/vetusweep/vetusweep", "/opt/vetusweep/vetusweep"},
                    ExecCase{"/opt/a=b,c+d/v", "/opt/a=b,c+d/v"},
                    ExecCase{"/home/a b/vetusweep", R"("/home/a b/vetusweep")"},
                    ExecCase{"/a\tb", R"("/a\tb")"}, ExecCase{"/a\nb", R"("/a\nb")"},
                    ExecCase{"/say \"hi\"/v", R"("/say \\"hi\\"/v")"}, ExecCase{"/it's/v", R"("/it's/v")"},
                    ExecCase{R"(/back\slash/v)", R"("/back\\\\slash/v")"},
                    ExecCase{"/price$/v", R"("/price\\$/v")"}, ExecCase{"/tick`/v", R"("/tick\\`/v")"},
                    ExecCase{"/100%/v", "/100%%/v"}, ExecCase{"/100 %/v", R"("/100 %%/v")"},
                    ExecCase{"/a;b/v", R"("/a;b/v")"},
                    ExecCase{"/~x/<y>|&*?#(z)/v", R"("/~x/<y>|&*?#(z)/v")"}, ExecCase{"", R"("")"}));

TEST(DesktopEntryText, IsALauncherWithItsValuesEscaped) {
    EXPECT_EQ(DesktopEntryText("Vetusweep", "/home/a b/.local/opt/vetusweep/vetusweep", "vetusweep",
                               "Find old files\tand delete them\\now\n"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Vetusweep\n"
              "Exec=\"/home/a b/.local/opt/vetusweep/vetusweep\"\n"
              "Icon=vetusweep\n"
              "Comment=Find old files\\tand delete them\\\\now\\n\n"
              "Categories=Utility;FileTools;\n"
              "Terminal=false\n");
}

} // namespace
