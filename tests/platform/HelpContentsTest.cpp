/*
 * Tests ParseHelpContents, which turns table-of-contents markup of nested UL lists and sitemap
 * OBJECT entries into a tree of HelpContentsEntry. Topic builds an expected entry, and Item builds
 * the markup for one list item. Each case pairs a text with the tree it must yield, and one
 * parameterized test compares them.
 */
#include "platform/HelpContents.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<HelpContentsEntry>;

// An entry holds a name, a local target and its children, in that order.
HelpContentsEntry Topic(std::string strName, std::string strLocal, Entries arrChildren = {}) {
    return {std::move(strName), std::move(strLocal), std::move(arrChildren)};
}

// The second overload writes the Name param before the Local param.
std::string Item(const std::string& strParams) {
    return "<LI> <OBJECT type=\"text/sitemap\">" + strParams + "</OBJECT>\n";
}

std::string Item(const std::string& strName, const std::string& strLocal) {
    return Item("<param name=\"Name\" value=\"" + strName + "\"><param name=\"Local\" value=\"" + strLocal +
                "\">");
}

struct ContentsCase {
    const char* m_pszWhat;
    std::string m_strText;
    Entries m_arrExpected;
};

// A UL right after an entry becomes that entry's children. A UL with no entry before it adds to
// the current list. Tag, attribute and param names ignore case, while values are kept. Values may
// be double-quoted, single-quoted or bare. Known and numeric references decode, numeric ones to
// UTF-8. Unknown, surrogate, empty or unterminated ones stay as written. Only text/sitemap objects
// become entries. The first Name and Local win, and a missing Local is empty. Commented-out items
// vanish, and extra closing tags are ignored. An unclosed entry is dropped, but an unclosed list
// keeps its entries.
const ContentsCase CONTENTS_CASES[] = {
    {"empty text", "", {}},
    {"no list", "<HTML><BODY></BODY></HTML>", {}},
    {"one level in file order",
     "<UL>" + Item("B", "b.html") + Item("A", "a.html") + "</UL>",
     {Topic("B", "b.html"), Topic("A", "a.html")}},
    {"a list after an entry nests under it",
     "<UL>" + Item("Book", "book.html") + "<UL>" + Item("Page", "page.html") + "</UL>" +
         Item("Next", "next.html") + "</UL>",
     {Topic("Book", "book.html", {Topic("Page", "page.html")}), Topic("Next", "next.html")}},
    {"three levels and back to the top",
     "<UL>" + Item("1", "1.html") + "<UL>" + Item("1.1", "11.html") + "<UL>" + Item("1.1.1", "111.html") +
         "</UL></UL>" + Item("2", "2.html") + "</UL>",
     {Topic("1", "1.html", {Topic("1.1", "11.html", {Topic("1.1.1", "111.html")})}), Topic("2", "2.html")}},
    {"a heading without a topic",
     "<UL>" + Item("<param name=\"Name\" value=\"Heading\">") + "<UL>" + Item("Page", "page.html") +
         "</UL></UL>",
     {Topic("Heading", "", {Topic("Page", "page.html")})}},
    {"a list with no entry before it adds to its own list",
     "<UL><UL>" + Item("Inner", "inner.html") + "</UL>" + Item("Outer", "outer.html") + "</UL>",
     {Topic("Inner", "inner.html"), Topic("Outer", "outer.html")}},
    {"tags, attributes and param names in any case",
     "<ul><li><object TYPE=\"Text/SiteMap\"><PARAM NAME=\"name\" VALUE=\"Mixed\"><Param Name=\"LOCAL\" "
     "Value=\"m.html\"></Object></ul>",
     {Topic("Mixed", "m.html")}},
    {"single quotes, bare values and blanks around =",
     "<UL><LI><OBJECT type='text/sitemap'><param name = 'Name' value = 'Single quoted'>"
     "<param name=Local value=bare.html></OBJECT></UL>",
     {Topic("Single quoted", "bare.html")}},
    {"character references decoded",
     "<UL>" + Item("A &amp; B &lt;C&gt; &quot;D&quot; &#233;t&#xE9; &#x1F600;", "a%20b.html") + "</UL>",
     {Topic("A & B <C> \"D\" \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80", "a%20b.html")}},
    {"unknown and broken references kept as written",
     "<UL>" + Item("&bogus; &#xD800; &#; &amp x", "x.html") + "</UL>",
     {Topic("&bogus; &#xD800; &#; &amp x", "x.html")}},
    {"a '>' inside a quoted value", "<UL>" + Item("a > b", "c.html") + "</UL>", {Topic("a > b", "c.html")}},
    {"the site properties object is not an entry",
     "<OBJECT type=\"text/site properties\"><param name=\"Window Styles\" value=\"0x800025\"></OBJECT><UL>" +
         Item("Only", "only.html") + "</UL>",
     {Topic("Only", "only.html")}},
    {"a repeated param keeps its first value",
     "<UL>" +
         Item("<param name=\"Name\" value=\"First\"><param name=\"Name\" value=\"Second\">"
              "<param name=\"Local\" value=\"1.html\"><param name=\"Local\" value=\"2.html\">") +
         "</UL>",
     {Topic("First", "1.html")}},
    {"other params ignored",
     "<UL>" + Item("<param name=\"ImageNumber\" value=\"11\"><param name=\"Name\" value=\"N\">") + "</UL>",
     {Topic("N", "")}},
    {"comments skipped",
     "<UL><!-- " + Item("Hidden", "hidden.html") + " -->" + Item("Shown", "shown.html") + "</UL>",
     {Topic("Shown", "shown.html")}},
    {"a closing list too many is ignored",
     "</UL></UL><UL>" + Item("A", "a.html") + "</UL></UL>" + Item("B", "b.html"),
     {Topic("A", "a.html"), Topic("B", "b.html")}},
    {"an entry never closed is dropped",
     "<UL>" + Item("Done", "d.html") +
         "<LI><OBJECT type=\"text/sitemap\">"
         "<param name=\"Name\" value=\"Cut",
     {Topic("Done", "d.html")}},
    {"a list never closed keeps its entries",
     "<UL>" + Item("Book", "b.html") + "<UL>" + Item("Page", "p.html"),
     {Topic("Book", "b.html", {Topic("Page", "p.html")})}},
};

class HelpContentsTest : public testing::TestWithParam<ContentsCase> {};

// m_pszWhat names the failing case.
TEST_P(HelpContentsTest, ParsesTheEntries) {
    EXPECT_EQ(ParseHelpContents(GetParam().m_strText), GetParam().m_arrExpected) << GetParam().m_pszWhat;
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpContentsTest, testing::ValuesIn(CONTENTS_CASES));

} // namespace
