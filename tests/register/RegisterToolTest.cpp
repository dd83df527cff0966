/*
 * Runs the built vetusweep-register tool, named by VETUSWEEP_REGISTER, as a separate process. The
 * fixture points VETUSWEEP_INSTALLER_RECORDS at a folder in a temporary tree. A successful run
 * must write the installer record and the launcher entry and list both on standard output. Failing
 * runs must end with the expected exit code and message and list nothing.
 */
#include "EnvironmentScope.h"
#include "FileBytes.h"
#include "ProcessRun.h"
#include "TempTree.h"
#include "app/BuildInfo.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class RegisterToolTest : public testing::Test {
protected:
    // The record file is named by PRODUCT_CODE inside the records folder.
    std::string Record() const { return m_tree.Path("records/") + PRODUCT_CODE; }

    TempTree m_tree;
    // Declared after m_tree, so the tree exists when this member reads its path.
    EnvironmentScope m_records{"VETUSWEEP_INSTALLER_RECORDS", m_tree.Path("records")};
};

TEST_F(RegisterToolTest, WritesTheRecordAndTheLauncherAndListsThem) {
    const std::string strLauncher = m_tree.Path("data/applications/vetusweep.desktop");
    const ProcessResult result = RunProcess(
        VETUSWEEP_REGISTER, {"--install-location", m_tree.Path("opt/a b"), "--launcher-file", strLauncher});
    ASSERT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    // Standard output lists the record, then the launcher, each on its own line.
    EXPECT_EQ(result.m_strOut, Record() + "\n" + strLauncher + "\n");
    // The record stores the install folder with a trailing slash, followed by the display name and
    // PROGRAM_VERSION.
    EXPECT_EQ(ReadBytes(Record()), "InstallLocation=" + m_tree.Path("opt/a b/") +
                                       "\nDisplayName=Vetusweep\nDisplayVersion=" + PROGRAM_VERSION + "\n");
    const std::string strEntry = ReadBytes(strLauncher);
    // The Exec line quotes the program path because of the blank in "a b".
    EXPECT_NE(strEntry.find("\nExec=\"" + m_tree.Path("opt/a b/vetusweep") + "\"\n"), std::string::npos)
        << strEntry;
}

struct FailureCase {
    // Arguments after the program name; "ROOT" stands for the temporary tree.
    std::vector<std::string> m_arrArguments;
    int m_nExitCode;
    std::string m_strMessage;
};

// Uses the same fixture, so each failing case also gets its own records folder.
class RegisterToolFailure : public RegisterToolTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(RegisterToolFailure, ExitsWithItsCodeAndSaysWhy) {
    m_tree.AddFile("plain");
    // "plain" is a file, so no folder can be made under it, and a folder already sits where the
    // launcher file "taken/v.desktop" would go.
    m_tree.AddFolder("taken/v.desktop");
    std::vector<std::string> arrArguments = GetParam().m_arrArguments;
    for (std::string& strArgument : arrArguments) {
        if (strArgument.starts_with("ROOT")) {
            // Only a leading "ROOT" is replaced, its 4 characters becoming the tree's root path.
            strArgument.replace(0, 4, m_tree.Root());
        }
    }
    const ProcessResult result = RunProcess(VETUSWEEP_REGISTER, arrArguments);
    EXPECT_EQ(result.m_nExitCode, GetParam().m_nExitCode);
    EXPECT_NE(result.m_strErr.find(GetParam().m_strMessage), std::string::npos) << result.m_strErr;
    // On any failure the launcher must not appear on standard output as though written.
    EXPECT_EQ(result.m_strOut.find("v.desktop"), std::string::npos) << "listed as written";
}

// Exit code 2 for a usage error, with the usage line after the message; 1 when the record, the
// launcher's folder or the launcher cannot be written. A line break in the install location must
// make the record fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterToolFailure,
    testing::Values(
        FailureCase{
            {"--install-location", "ROOT/opt"}, 2, "--launcher-file is missing\nusage: vetusweep-register"},
        FailureCase{{"--install-location", "ROOT/opt\nsecond line", "--launcher-file", "ROOT/apps/v.desktop"},
                    1,
                    "cannot write the installer record"},
        FailureCase{{"--install-location", "ROOT/opt", "--launcher-file", "ROOT/plain/apps/v.desktop"},
                    1,
                    "cannot make the folder of"},
        FailureCase{{"--install-location", "ROOT/opt", "--launcher-file", "ROOT/taken/v.desktop"},
                    1,
                    "cannot write the launcher entry"}));

} // namespace
