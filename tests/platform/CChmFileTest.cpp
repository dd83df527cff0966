/*
 * Tests CChmFile against a compiled help file and the sources it was built from, both found
 * through the test help macros. Open must succeed before ReadObject returns bytes, and each object
 * read must equal its source byte for byte. Absent or overlong paths and files that are not help
 * files give no value. A failed Open leaves the object closed even when it held a file before.
 */
#include "platform/CChmFile.h"

#include "TempTree.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The source is read in binary mode so no bytes are translated. An unreadable source gives an
// empty string, which the test refuses before comparing.
std::string ReadSource(const std::string& strRelative) {
    std::ifstream in(std::string(VETUSWEEP_TEST_HELP_SOURCES) + "/" + strRelative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ObjectCase {
    const char* m_pszObject;
    const char* m_pszSource;
};

// Every object the help file was compiled from, by its path inside the file, comes back byte for byte.
constexpr ObjectCase COMPILED_OBJECTS[] = {
    {"/Introduction.html", "Introduction.html"},
    {"/topics/Second.html", "topics/Second.html"},
    {"/topics/Third.html", "topics/Third.html"},
    {"/style.css", "style.css"},
    {"/images/dot.png", "images/dot.png"},
    {"/Table of Contents.hhc", "Table of Contents.hhc"},
    // Names inside the file are matched whatever their case, as the help viewer does.
    {"/TOPICS/second.HTML", "topics/Second.html"},
};

class ChmObjectTest : public testing::TestWithParam<ObjectCase> {};

TEST_P(ChmObjectTest, ReadsTheObjectAsCompiled) {
    CChmFile file;
    ASSERT_TRUE(file.Open(VETUSWEEP_TEST_HELP_FILE));
    const auto bytes = file.ReadObject(GetParam().m_pszObject);
    ASSERT_TRUE(bytes.has_value());
    const std::string strExpected = ReadSource(GetParam().m_pszSource);
    ASSERT_FALSE(strExpected.empty());
    EXPECT_EQ(*bytes, strExpected);
}

INSTANTIATE_TEST_SUITE_P(CompiledObjects, ChmObjectTest, testing::ValuesIn(COMPILED_OBJECTS));

// Paths that name nothing inside the file, among them paths that would name a real file on disk.
constexpr const char* ABSENT_OBJECTS[] = {
    "/Missing.html",          "Introduction.html", "/topics/../Introduction.html",
    "/../../../etc/hostname", "/etc/hostname",     "",
};

class ChmAbsentObjectTest : public testing::TestWithParam<const char*> {};

// Paths resolve only inside the help file. Relative, empty and dot-dot paths find nothing, even
// where a real file exists on disk.
TEST_P(ChmAbsentObjectTest, GivesNothing) {
    CChmFile file;
    ASSERT_TRUE(file.Open(VETUSWEEP_TEST_HELP_FILE));
    EXPECT_FALSE(file.ReadObject(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(AbsentObjects, ChmAbsentObjectTest, testing::ValuesIn(ABSENT_OBJECTS));

// A slash, 4096 letters and ".html" make a path of 4102 characters.
TEST(ChmFileTest, APathLongerThanAnyNameGivesNothing) {
    CChmFile file;
    ASSERT_TRUE(file.Open(VETUSWEEP_TEST_HELP_FILE));
    EXPECT_FALSE(file.ReadObject("/" + std::string(4096, 'a') + ".html").has_value());
}

struct UnreadableCase {
    const char* m_pszName;
    const char* m_pszContent;
};

// Files that are not help files: nothing opens, nothing is read.
constexpr UnreadableCase UNREADABLE_FILES[] = {
    {"empty.chm", ""},
    {"text.chm", "<html><body>Not compiled</body></html>"},
    {"header-only.chm", "ITSF\x03\x00\x00\x00"},
};

class ChmUnreadableTest : public testing::TestWithParam<UnreadableCase> {};

// Each content is written as a file in a fresh tree. Open fails, IsOpen stays false and no object
// can be read.
TEST_P(ChmUnreadableTest, DoesNotOpen) {
    TempTree tree;
    const std::string strPath = tree.Path(GetParam().m_pszName);
    std::ofstream(strPath, std::ios::binary) << GetParam().m_pszContent;
    CChmFile file;
    EXPECT_FALSE(file.Open(strPath));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.ReadObject("/Introduction.html").has_value());
}

INSTANTIATE_TEST_SUITE_P(UnreadableFiles, ChmUnreadableTest, testing::ValuesIn(UNREADABLE_FILES));

TEST(ChmFileTest, AMissingFileDoesNotOpen) {
    TempTree tree;
    CChmFile file;
    EXPECT_FALSE(file.Open(tree.Path("VSWP.chm")));
    EXPECT_FALSE(file.ReadObject("/Introduction.html").has_value());
}

// The tree's root is a folder, not a file.
TEST(ChmFileTest, AFolderDoesNotOpen) {
    TempTree tree;
    CChmFile file;
    EXPECT_FALSE(file.Open(tree.Root()));
}

// The failed second Open closes the first file instead of keeping it.
TEST(ChmFileTest, OpeningAnotherFileLetsTheFirstGo) {
    TempTree tree;
    CChmFile file;
    ASSERT_TRUE(file.Open(VETUSWEEP_TEST_HELP_FILE));
    EXPECT_FALSE(file.Open(tree.Path("missing.chm")));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.ReadObject("/Introduction.html").has_value());
}

} // namespace
