/*
 * Runs the built command line program as a child process and checks its exit code, standard output
 * and standard error when it lists files, refuses criteria or arguments, and reports its exit
 * status. Rows go to standard output, while counts, warnings and refusals go to standard error, so
 * the tests check the two streams separately. Each test that needs files builds them in a fresh
 * TempTree. The two parameterized suites map each argument list to the exit code, and for refusals
 * the text, that the program must give.
 */
#include "CaseName.h"
#include "ImmutableFile.h"
#include "ProcessRun.h"
#include "TempTree.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Starts the program at the path VETUSWEEP_CLI with these arguments and returns its exit code and
// both streams; every test in this file goes through it.
ProcessResult RunCli(const std::vector<std::string>& arrArguments) {
    return RunProcess(VETUSWEEP_CLI, arrArguments);
}

TEST(CliEndToEnd, ListsTheMatchingFilesAsTsv) {
    const TempTree tree;
    tree.AddFile("docs/Letter.DOC", 2048);
    tree.AddFile("docs/notes.txt", 2048);
    tree.AddFile("docs/tiny.doc", 10);
    tree.SetTimes("docs/Letter.DOC", 1267967109, 1267967109);

    // Only Letter.DOC passes every criterion. notes.txt fails the type, and tiny.doc fails "more
    // than 1 KB" with 10 bytes. Letter.DOC's upper-case extension still matches *.doc, and its
    // 2048 bytes exceed 1024.
    const ProcessResult result = RunCli({"--type", "*.doc", "--size", "more", "--size-from", "1", "--unit",
                                         "KB", "--format", "tsv", tree.Root()});

    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    // The count line goes to standard error, so standard output holds only the heading and the
    // rows.
    EXPECT_EQ(result.m_strErr, "Total number of found files: 1\n");
    const std::string strFolder = tree.Root() + "/docs/";
    EXPECT_EQ(result.m_strOut.substr(0, result.m_strOut.find('\n') + 1),
              "N\tName\tType\tLocation\tSize\tDate\n");
    // The row gives the type in lower case and the folder with a trailing slash; the date after
    // the size is not compared.
    EXPECT_NE(result.m_strOut.find("\n1\tLetter.DOC\tdoc\t" + strFolder + "\t2048\t"), std::string::npos);
    EXPECT_EQ(result.m_strOut.find("notes.txt"), std::string::npos);
    EXPECT_EQ(result.m_strOut.find("tiny.doc"), std::string::npos);
    EXPECT_EQ(std::count(result.m_strOut.begin(), result.m_strOut.end(), '\n'), 2)
        << "the heading and one row";
}

TEST(CliEndToEnd, AMissingLocationWithoutATerminalIsSkippedAndNamedOnTheErrorStream) {
    const TempTree tree;
    tree.AddFile("here.txt");

    // "gone" is never created and is given first. With no terminal to ask on, the program answers
    // its own prompt with Skip all, as the expected text shows, and still searches the root.
    const ProcessResult result = RunCli({"--format", "tsv", tree.Path("gone"), tree.Root()});

    // Exit code 4 reports a skipped location, even though here.txt was found.
    EXPECT_EQ(result.m_nExitCode, 4);
    EXPECT_EQ(result.m_strErr, "Warning:  \"" + tree.Path("gone") +
                                   "\" not found.\n  answered: Skip all\nTotal number of found files: 1\n");
    EXPECT_NE(result.m_strOut.find("\there.txt\t"), std::string::npos);
}

TEST(CliEndToEnd, ANonUtf8NameIsPrintedAsItsBytesInTsvAndEscapedInTheTable) {
    const TempTree tree;
    // The name holds bytes that are not valid UTF-8.
    tree.AddFile("r\xe9sum\xe9.txt");

    const ProcessResult tsv = RunCli({"--format", "tsv", tree.Root()});
    const ProcessResult table = RunCli({tree.Root()});

    // TSV passes the bytes through unchanged, while the default table output writes each such byte
    // as a backslash, x and two hex digits.
    EXPECT_NE(tsv.m_strOut.find("\tr\xe9sum\xe9.txt\t"), std::string::npos);
    EXPECT_NE(table.m_strOut.find("r\\xe9sum\\xe9.txt"), std::string::npos);
}

// One refused command line: its arguments, the expected exit code and the exact standard error
// text.
struct RefusalCase {
    std::vector<std::string> m_arrArguments;
    int m_nExitCode;
    std::string m_strError;
};

class CliRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(CliRefusals, ExitWithTheirCodeAndText) {
    const ProcessResult result = RunCli(GetParam().m_arrArguments);
    EXPECT_EQ(result.m_nExitCode, GetParam().m_nExitCode);
    EXPECT_EQ(result.m_strErr, GetParam().m_strError);
    // A refusal comes before anything is listed, so standard output must stay empty.
    EXPECT_EQ(result.m_strOut, "");
}

// Code 1 marks criteria the program refuses with a plain message, and code 2 a malformed argument,
// with the program name in front. The second case gives no location, yet the message is about the
// type, so the type format is checked before locations. The last case shows an unknown option
// echoed with its control byte escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusals,
    testing::Values(
        RefusalCase{{}, 1, "Please select any folder.\n"},
        RefusalCase{{"--type", "doc"}, 1, "Please enter the file type in the following format: *.doc\n"},
        RefusalCase{{"--date", "between", "--from", "2024-05-02", "--to", "2024-05-01", "/tmp"},
                    1,
                    "Incorrect date range. The 'To' date should be after the 'From' date\n"},
        RefusalCase{{"--size", "between", "--size-from", "2", "--size-to", "1", "/tmp"},
                    1,
                    "Incorrect file size range. The 'To' value should be greater than the 'From' value\n"},
        RefusalCase{{"--unit", "TB", "/tmp"}, 2, "vetusweep-cli: --unit: 'TB' is not one of B, KB, MB, GB\n"},
        RefusalCase{
            {"--type", "*.tar.gz", "/tmp"},
            2,
            "vetusweep-cli: --type: '*.tar.gz' can never match: one extension is compared, the part of "
            "a name after its last dot, as written (no wildcards, no lists); give one, such as "
            "'*.gz'\n"},
        RefusalCase{
            {"--\x1b[31m", "/tmp"}, 2, "vetusweep-cli: '--\\x1b[31m' is not an option; see --help\n"}));

struct StatusCase {
    const char* m_pszCase;
    // "@" stands for the tree's root; the tree holds a.txt and stuck/s.tmp.
    std::vector<std::string> m_arrArguments;
    // Make stuck/s.tmp undeletable.
    bool m_bStuckFile;
    int m_nExitCode;
};

class CliExitStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(CliExitStatus, SaysWhatHappened) {
    const TempTree tree;
    tree.AddFile("a.txt");
    tree.AddFile("stuck/s.tmp");
    // Kept in an optional so that only cases with m_bStuckFile make the file undeletable; the
    // object lives to the end of the test, past the run.
    std::optional<ImmutableFile> stuck;
    // When IsSet is false the protection could not be applied, so the case is skipped rather than
    // failed.
    if (GetParam().m_bStuckFile && !stuck.emplace(tree.Path("stuck/s.tmp")).IsSet()) {
        GTEST_SKIP() << "this file system or user cannot make a file undeletable";
    }
    std::vector<std::string> arrArguments;
    for (const std::string& strArgument : GetParam().m_arrArguments) {
        // "@" becomes the root, and "@/gone" the root followed by "/gone", a path that is never
        // created.
        arrArguments.push_back(strArgument.starts_with("@") ? tree.Root() + strArgument.substr(1)
                                                            : strArgument);
    }

    const ProcessResult result = RunCli(arrArguments);

    EXPECT_EQ(result.m_nExitCode, GetParam().m_nExitCode) << result.m_strErr;
}

// Together the cases give the exit codes. 0 means all went through, and 1 that criteria were
// refused or deleting was declined without --yes. 2 means a bad argument, 3 that a marked file was
// not deleted, and 4 that a location is missing or is a file. NotAllDeletedAndALocationMissing
// expects 3, so 3 outranks 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExitStatus,
    testing::Values(StatusCase{"SearchedEverything", {"--format", "tsv", "@"}, false, 0},
                    StatusCase{"DeletedEverything", {"--delete", "--yes", "@"}, false, 0},
                    StatusCase{"CriteriaRefused", {"--type", "doc", "@"}, false, 1},
                    StatusCase{"DeletingDeclined", {"--delete", "@"}, false, 1},
                    StatusCase{"BadArgument", {"--size", "huge", "@"}, false, 2},
                    StatusCase{"TypeThatNeverMatches", {"--type", "*.t?t", "@"}, false, 2},
                    StatusCase{"NotAllDeleted", {"--delete", "--yes", "@"}, true, 3},
                    StatusCase{
                        "NotAllDeletedAndALocationMissing", {"--delete", "--yes", "@", "@/gone"}, true, 3},
                    StatusCase{"ALocationMissing", {"@", "@/gone"}, false, 4},
                    StatusCase{"ALocationIsAFile", {"@/a.txt"}, false, 4},
                    StatusCase{"DeletedButALocationMissing", {"--delete", "--yes", "@", "@/gone"}, false, 4}),
    CaseName());

TEST(CliEndToEnd, HelpExplainsTheOptions) {
    const ProcessResult result = RunCli({"--help"});
    EXPECT_EQ(result.m_nExitCode, 0);
    // rfind from position 0 can only match at the start, so this checks that the help begins with
    // the usage line.
    EXPECT_EQ(result.m_strOut.rfind("Usage: vetusweep-cli [options] LOCATION...", 0), 0u);
    EXPECT_NE(result.m_strOut.find("KB = 1024 bytes"), std::string::npos);
}

} // namespace
