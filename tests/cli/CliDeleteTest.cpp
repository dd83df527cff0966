/*
 * End-to-end tests that run the built command-line program over temporary trees and check which
 * files --delete removes, what it prints and its exit code. RunProcess runs it without a terminal,
 * and RunOnTerminal runs it on one and types the given input. ImmutableFile makes one file
 * undeletable to force a failure. The parameterised cases check how --on-error or a typed answer
 * decides whether the walk goes on to a later file.
 */
#include "ImmutableFile.h"
#include "ProcessRun.h"
#include "TempTree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat checks the entry itself, so a symbolic link counts as existing even if its target is gone.
bool Exists(const std::string& strPath) {
    struct stat status {};
    return lstat(strPath.c_str(), &status) == 0;
}

TEST(CliDelete, WithYesDeletesEveryFileFoundAndReportsTheCounts) {
    const TempTree tree;
    tree.AddFile("old/a.tmp");
    tree.AddFile("old/b.tmp");
    tree.AddFile("old/keep.txt");

    const ProcessResult result =
        RunProcess(VETUSWEEP_CLI, {"--type", "*.tmp", "--format", "tsv", "--delete", "--yes", tree.Root()});

    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    EXPECT_NE(result.m_strOut.find("\ta.tmp\t"), std::string::npos) << "the files are listed before they go";
    // Standard output holds the rows only; the counts go beside them.
    EXPECT_EQ(result.m_strOut.find("Total"), std::string::npos) << result.m_strOut;
    // Matched exactly, spacing included. Without a terminal the counts are written to standard
    // error.
    EXPECT_EQ(result.m_strErr,
              "Total number of found files: 2\nTotal number of files:2\nNumber of deleted files: 2\n");
    EXPECT_FALSE(Exists(tree.Path("old/a.tmp")) || Exists(tree.Path("old/b.tmp")));
    EXPECT_TRUE(Exists(tree.Path("old/keep.txt")));
}

TEST(CliDelete, WithoutATerminalOrYesDeletesNothing) {
    const TempTree tree;
    tree.AddFile("a.tmp");

    const ProcessResult result = RunProcess(VETUSWEEP_CLI, {"--delete", tree.Root()});

    // Without a terminal and without --yes, the program exits 1 and leaves every file in place.
    EXPECT_EQ(result.m_nExitCode, 1);
    EXPECT_EQ(result.m_strErr, "Nothing deleted: without a terminal to ask on, --delete needs --yes.\n");
    EXPECT_TRUE(Exists(tree.Path("a.tmp")));
}

TEST(CliDelete, OnATerminalAsksFirstAndOnlyYesDeletes) {
    const TempTree tree;
    tree.AddFile("a.tmp");

    // On a terminal the prompt and messages all arrive in m_strOut. Answering "n" deletes nothing
    // and gives exit code 1.
    const ProcessResult declined = RunOnTerminal(VETUSWEEP_CLI, {"--delete", tree.Root()}, "n\n");
    EXPECT_EQ(declined.m_nExitCode, 1);
    EXPECT_NE(declined.m_strOut.find("Do you really want to delete selected file(s)? [y/N] "),
              std::string::npos);
    EXPECT_NE(declined.m_strOut.find("Nothing deleted."), std::string::npos);
    EXPECT_TRUE(Exists(tree.Path("a.tmp")));

    const ProcessResult accepted = RunOnTerminal(VETUSWEEP_CLI, {"--delete", tree.Root()}, "y\n");
    EXPECT_EQ(accepted.m_nExitCode, 0) << accepted.m_strOut;
    EXPECT_FALSE(Exists(tree.Path("a.tmp")));
}

struct FailureCase {
    std::vector<std::string> m_arrOptions;
    std::string m_strTyped;
    bool m_bTerminal;
    std::string m_strExpected;
    bool m_bLaterFileDeleted;
};

class CliDeleteFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(CliDeleteFailures, FollowOnError) {
    const TempTree tree;
    tree.AddFile("first/stuck.tmp");
    tree.AddFile("second/free.tmp");
    const ImmutableFile stuck(tree.Path("first/stuck.tmp"));
    // Skips when the file could not be made undeletable, since otherwise no failure would occur.
    if (!stuck.IsSet()) {
        GTEST_SKIP() << "this file system or user cannot make a file undeletable";
    }
    const FailureCase& c = GetParam();
    std::vector<std::string> arrArguments = c.m_arrOptions;
    // Locations are walked in turn, so the stuck file comes first.
    arrArguments.insert(arrArguments.end(),
                        {"--delete", "--yes", "--format", "tsv", tree.Path("first"), tree.Path("second")});

    const ProcessResult result = c.m_bTerminal ? RunOnTerminal(VETUSWEEP_CLI, arrArguments, c.m_strTyped)
                                               : RunProcess(VETUSWEEP_CLI, arrArguments);

    // Any failed deletion gives exit code 3, whatever the answer to it.
    EXPECT_EQ(result.m_nExitCode, 3);
    EXPECT_TRUE(Exists(tree.Path("first/stuck.tmp")));
    EXPECT_EQ(Exists(tree.Path("second/free.tmp")), !c.m_bLaterFileDeleted);
    // On a terminal the warning and prompt appear in the terminal output; otherwise they go to
    // standard error.
    const std::string strSeen = c.m_bTerminal ? result.m_strOut : result.m_strErr;
    EXPECT_NE(strSeen.find("Warning: File  \"" + tree.Path("first/stuck.tmp") +
                           "\" cannot be deleted. (Operation not permitted)"),
              std::string::npos)
        << strSeen;
    EXPECT_NE(strSeen.find(c.m_strExpected), std::string::npos) << strSeen;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliDeleteFailures,
    testing::Values(FailureCase{{}, "", false, "  answered: Skip all", true},
                    FailureCase{{"--on-error", "cancel"}, "", false, "  answered: Cancel", false},
                    FailureCase{{"--on-error", "skip"}, "", false, "  answered: Skip", true},
                    FailureCase{{}, "1\n", true, "1) Cancel  2) Skip  3) Skip all", false},
                    FailureCase{{}, "2\n", true, "Number of deleted files: 1", true}));

} // namespace
