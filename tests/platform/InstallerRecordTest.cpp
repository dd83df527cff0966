/*
 * Tests the installer record functions. InstallerRecordFolder picks the records folder from
 * VETUSWEEP_INSTALLER_RECORDS, then XDG_DATA_HOME, then HOME. WriteInstallerRecord stores a
 * product's properties as Name=value lines in a file named by the product code.
 * QueryProductProperty reads one property back. Each fixture test points the override at a folder
 * of a TempTree that does not exist yet, so a write must create it. The cases check exact round
 * trips, folder modes, whole-record replacement, line-by-line reading of hand-written files, the
 * separate error codes, and that bad names, values and product codes are refused before any file
 * is touched.
 */
#include "platform/InstallerRecord.h"

#include "EnvironmentScope.h"
#include "FileBytes.h"
#include "TempTree.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using Properties = std::vector<std::pair<std::string, std::string>>;

const std::string PRODUCT = "{6F1C2B8E-4D3A-4E7B-9A51-2C8D7E0F3B64}";

// One environment for InstallerRecordFolder: values for the override, XDG_DATA_HOME and HOME, and
// the folder it must give.
struct FolderCase {
    std::optional<std::string> m_records;
    std::optional<std::string> m_dataHome;
    std::optional<std::string> m_home;
    std::string m_strExpected;
};

class InstallerRecordFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(InstallerRecordFolderTest, FollowsTheOverrideThenTheXdgRules) {
    const EnvironmentScope records("VETUSWEEP_INSTALLER_RECORDS", GetParam().m_records);
    const EnvironmentScope dataHome("XDG_DATA_HOME", GetParam().m_dataHome);
    const EnvironmentScope home("HOME", GetParam().m_home);
    EXPECT_EQ(InstallerRecordFolder(), GetParam().m_strExpected);
}

// Traced cases: a non-empty override wins and gets exactly one trailing slash ("/r" and "/r/" both
// give "/r/"). An empty override falls through to an absolute XDG_DATA_HOME plus
// "vetusweep/installer/". An empty or relative XDG_DATA_HOME falls through to HOME plus
// ".local/share/vetusweep/installer/", again with no doubled slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallerRecordFolderTest,
    testing::Values(FolderCase{"/r", "/x", "/h", "/r/"}, FolderCase{"/r/", std::nullopt, "/h", "/r/"},
                    FolderCase{"", "/x", "/h", "/x/vetusweep/installer/"},
                    FolderCase{std::nullopt, "/x/", "/h", "/x/vetusweep/installer/"},
                    FolderCase{std::nullopt, "", "/h", "/h/.local/share/vetusweep/installer/"},
                    FolderCase{std::nullopt, "relative/data", "/h", "/h/.local/share/vetusweep/installer/"},
                    FolderCase{std::nullopt, std::nullopt, "/h/", "/h/.local/share/vetusweep/installer/"}));

// Records in a folder of the temporary tree that does not exist yet.
class InstallerRecordTest : public testing::Test {
protected:
    std::string Folder() const { return m_tree.Path("records/deeper/"); }
    std::string RecordPath() const { return Folder() + PRODUCT; }
    // The output starts as "untouched" so a test can check that a failed query leaves it alone.
    // The property name is streamed into the failure message to show which query failed.
    std::string Query(const std::string& strProperty, int nExpected = INSTALLER_RECORD_OK) const {
        std::string strValue = "untouched";
        EXPECT_EQ(QueryProductProperty(PRODUCT, strProperty, strValue), nExpected) << strProperty;
        return strValue;
    }
    // Writes raw bytes as the record without going through WriteInstallerRecord. It creates the
    // folder first because the fixture's folder does not exist yet.
    void WriteBytes(const std::string& strBytes) const {
        fs::create_directories(Folder());
        std::ofstream(RecordPath(), std::ios::binary) << strBytes;
    }

    TempTree m_tree;
    // Members are built in declaration order, so m_tree exists before its path is used here. The
    // override has no trailing slash, while Folder() adds one.
    EnvironmentScope m_records{"VETUSWEEP_INSTALLER_RECORDS", m_tree.Path("records/deeper")};
};

// Values containing '=', empty values, and leading or trailing spaces must come back unchanged.
// The file holds one Name=value line per property, in the order given.
TEST_F(InstallerRecordTest, WrittenPropertiesReadBackExactly) {
    ASSERT_EQ(WriteInstallerRecord(PRODUCT, {{"InstallLocation", "/opt/a b/"},
                                             {"Equation", "x=y"},
                                             {"Empty", ""},
                                             {"Spaced", " both ends "}}),
              INSTALLER_RECORD_OK);
    EXPECT_EQ(Query("InstallLocation"), "/opt/a b/");
    EXPECT_EQ(Query("Equation"), "x=y");
    EXPECT_EQ(Query("Empty"), "");
    EXPECT_EQ(Query("Spaced"), " both ends ");
    EXPECT_EQ(ReadBytes(RecordPath()),
              "InstallLocation=/opt/a b/\nEquation=x=y\nEmpty=\nSpaced= both ends \n");
}

// Both the created parent "records" and the leaf "records/deeper" must have permission bits
// exactly 0700.
TEST_F(InstallerRecordTest, MadeFoldersArePrivate) {
    ASSERT_EQ(WriteInstallerRecord(PRODUCT, {{"InstallLocation", "/opt/v/"}}), INSTALLER_RECORD_OK);
    for (const std::string& strFolder : {m_tree.Path("records"), Folder()}) {
        struct stat status {};
        ASSERT_EQ(stat(strFolder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << strFolder;
    }
}

TEST_F(InstallerRecordTest, NamesMatchWholeAndCaseSensitively) {
    ASSERT_EQ(WriteInstallerRecord(PRODUCT, {{"InstallLocation", "/opt/v/"}}), INSTALLER_RECORD_OK);
    // A different case, a prefix, a trailing space, a longer name and the empty name all miss, and
    // the output stays as it was.
    for (const char* pszName : {"installlocation", "Install", "InstallLocation ", "InstallLocationX", ""}) {
        EXPECT_EQ(Query(pszName, INSTALLER_RECORD_UNKNOWN_PROPERTY), "untouched");
    }
}

// The second write drops DisplayName entirely. Afterwards the folder holds only the product's
// file, so no other file is left beside it.
TEST_F(InstallerRecordTest, RewritingReplacesTheWholeRecordAndLeavesNoOtherFile) {
    ASSERT_EQ(WriteInstallerRecord(PRODUCT, {{"InstallLocation", "/old/"}, {"DisplayName", "Old"}}),
              INSTALLER_RECORD_OK);
    ASSERT_EQ(WriteInstallerRecord(PRODUCT, {{"InstallLocation", "/new/"}}), INSTALLER_RECORD_OK);
    EXPECT_EQ(Query("InstallLocation"), "/new/");
    Query("DisplayName", INSTALLER_RECORD_UNKNOWN_PROPERTY);
    std::vector<std::string> arrNames;
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
        arrNames.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(arrNames, std::vector<std::string>{PRODUCT});
}

// A line without '=' is skipped. For a duplicate name the first line wins. A '\r' before '\n'
// stays in the value. The last line is read even without a line end.
TEST_F(InstallerRecordTest, HandWrittenRecordsAreReadLineByLine) {
    WriteBytes(
        "no equals sign here\nDisplayName=First\nDisplayName=Second\nCarriage=kept\r\nLast=no line end");
    EXPECT_EQ(Query("DisplayName"), "First");
    EXPECT_EQ(Query("Carriage"), "kept\r");
    EXPECT_EQ(Query("Last"), "no line end");
    Query("no equals sign here", INSTALLER_RECORD_UNKNOWN_PROPERTY);
}

// A missing record gives UNKNOWN_PRODUCT. A folder standing at the record's path gives UNREADABLE.
// Both leave the output alone.
TEST_F(InstallerRecordTest, MissingAndUnreadableRecordsAreToldApart) {
    EXPECT_EQ(Query("InstallLocation", INSTALLER_RECORD_UNKNOWN_PRODUCT), "untouched");
    fs::create_directories(RecordPath());
    EXPECT_EQ(Query("InstallLocation", INSTALLER_RECORD_UNREADABLE), "untouched");
}

TEST_F(InstallerRecordTest, AFolderThatCannotBeMadeIsUnwritable) {
    // This scope overrides the fixture's. The folder would have to be made below a plain file, so
    // creating it fails and the write reports UNWRITABLE.
    const EnvironmentScope records("VETUSWEEP_INSTALLER_RECORDS", m_tree.AddFile("plain") + "/records");
    EXPECT_EQ(WriteInstallerRecord(PRODUCT, {{"InstallLocation", "/opt/v/"}}), INSTALLER_RECORD_UNWRITABLE);
}

class InstallerRecordRefusedLine : public InstallerRecordTest,
                                   public testing::WithParamInterface<std::pair<std::string, std::string>> {};

// The whole write is refused even though its first property is valid, and the former record stays
// byte for byte.
TEST_P(InstallerRecordRefusedLine, WritesNothingAndKeepsTheFormerRecord) {
    ASSERT_EQ(WriteInstallerRecord(PRODUCT, {{"InstallLocation", "/former/"}}), INSTALLER_RECORD_OK);
    EXPECT_EQ(WriteInstallerRecord(PRODUCT, {{"InstallLocation", "/new/"}, GetParam()}),
              INSTALLER_RECORD_BAD_ARGUMENT);
    EXPECT_EQ(ReadBytes(RecordPath()), "InstallLocation=/former/\n");
}

// Refused cases: names containing '=', a line feed or a carriage return, the empty name, and
// values containing a line feed or a carriage return.
INSTANTIATE_TEST_SUITE_P(Cases, InstallerRecordRefusedLine,
                         testing::Values(std::pair<std::string, std::string>{"A=B", "v"},
                                         std::pair<std::string, std::string>{"A\nB", "v"},
                                         std::pair<std::string, std::string>{"A\rB", "v"},
                                         std::pair<std::string, std::string>{"", "v"},
                                         std::pair<std::string, std::string>{"A", "line\nbreak"},
                                         std::pair<std::string, std::string>{"A", "carriage\rreturn"}));

class InstallerRecordBadProductCode : public InstallerRecordTest,
                                      public testing::WithParamInterface<std::string> {};

// The write and the query both refuse the code, and neither creates the records folder.
TEST_P(InstallerRecordBadProductCode, IsRefusedByBothWaysAndNamesNoFile) {
    EXPECT_EQ(WriteInstallerRecord(GetParam(), {{"InstallLocation", "/opt/v/"}}),
              INSTALLER_RECORD_BAD_ARGUMENT);
    std::string strValue;
    EXPECT_EQ(QueryProductProperty(GetParam(), "InstallLocation", strValue), INSTALLER_RECORD_BAD_ARGUMENT);
    EXPECT_FALSE(fs::exists(m_tree.Path("records")));
}

// Refused codes: empty, missing braces, one digit short, a non-hex digit, a wrong separator, and a
// path-like string.
INSTANTIATE_TEST_SUITE_P(Cases, InstallerRecordBadProductCode,
                         testing::Values("", "6F1C2B8E-4D3A-4E7B-9A51-2C8D7E0F3B64",
                                         "{6F1C2B8E-4D3A-4E7B-9A51-2C8D7E0F3B6}",
                                         "{6F1C2B8E-4D3A-4E7B-9A51-2C8D7E0F3B6G}",
                                         "{6F1C2B8E/4D3A-4E7B-9A51-2C8D7E0F3B64}", "../../../etc/passwd"));

// Lower-case hex digits are accepted for both writing and querying.
TEST_F(InstallerRecordTest, LowerCaseDigitsMakeAProductCodeToo) {
    const std::string strLower = "{6f1c2b8e-4d3a-4e7b-9a51-2c8d7e0f3b64}";
    ASSERT_EQ(WriteInstallerRecord(strLower, {{"InstallLocation", "/opt/v/"}}), INSTALLER_RECORD_OK);
    std::string strValue;
    EXPECT_EQ(QueryProductProperty(strLower, "InstallLocation", strValue), INSTALLER_RECORD_OK);
    EXPECT_EQ(strValue, "/opt/v/");
}

} // namespace
