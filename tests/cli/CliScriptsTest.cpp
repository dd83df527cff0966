// The command line as scripts and scheduled jobs use it: output other programs read, relative ages,
// exclusions, and runs far beyond the window's row limit.
#include "EnvironmentScope.h"
#include "FileBytes.h"
#include "ProcessRun.h"
#include "StrictCsv.h"
#include "TempTree.h"
#include "TimeZoneScope.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

// Starts the program at VETUSWEEP_CLI with these arguments and returns its exit code and both
// streams.
ProcessResult RunCli(const std::vector<std::string>& arrArguments) {
    return RunProcess(VETUSWEEP_CLI, arrArguments);
}

// Sorts a copy, so results can be compared without depending on the order of the walk.
std::vector<std::string> Sorted(std::vector<std::string> arrTexts) {
    std::sort(arrTexts.begin(), arrTexts.end());
    return arrTexts;
}

// Splits the output at each NUL into paths. For "a\0b\0" the loop yields "a" and "b" and ends with
// nStart 4, the size, so the final check passes.
std::vector<std::string> NulSeparated(const std::string& strOutput) {
    std::vector<std::string> arrPaths;
    std::size_t nStart = 0;
    for (std::size_t nEnd = strOutput.find('\0'); nEnd != std::string::npos;
         nEnd = strOutput.find('\0', nStart)) {
        arrPaths.push_back(strOutput.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    // A last piece with no NUL after it is not returned, and this check fails instead. Empty
    // output passes, since nStart 0 equals size 0.
    EXPECT_EQ(nStart, strOutput.size()) << "every path ends with a NUL";
    return arrPaths;
}

// Names that break naive output: a newline, a tab, bytes that are not UTF-8, a quote with a comma,
// leading and trailing spaces, and a leading dash.
const char* const ODD_NAMES[] = {
    "plain.txt",        "two\nlines.txt", "tab\there.txt", "r\xe9sum\xe9.txt", "quote\"and,comma.txt",
    " lead and trail ", "-dash"};

TEST(CliScripts, NullOutputIsTheFullPathsEachEndedByANul) {
    const TempTree tree;
    std::vector<std::string> arrExpected;
    for (const char* pszName : ODD_NAMES) {
        // The full path that AddFile returns is what the -0 output must contain for that file.
        arrExpected.push_back(tree.AddFile(std::string("sub/") + pszName));
    }

    // -0 writes full paths, each ended by a NUL, the one byte that cannot appear in a name.
    const ProcessResult result = RunCli({"-0", tree.Root()});

    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    EXPECT_EQ(Sorted(NulSeparated(result.m_strOut)), Sorted(arrExpected));
    EXPECT_EQ(result.m_strErr, "Total number of found files: 7\n");
}

TEST(CliScripts, CsvIsTheHeadingAndOneRecordPerFileForACsvReader) {
    const TempTree tree;
    std::vector<std::string> arrExpected;
    for (const char* pszName : ODD_NAMES) {
        tree.AddFile(pszName, 3);
        arrExpected.emplace_back(pszName);
    }

    // The format is given in the --name=value form here.
    const ProcessResult result = RunCli({"--format=csv", tree.Root()});

    ASSERT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    const auto records = ReadStrictCsv(result.m_strOut);
    // ReadStrictCsv yields no value when it cannot parse the text, so this also checks the quoting
    // of the names with a newline, quote or comma.
    ASSERT_TRUE(records.has_value()) << result.m_strOut;
    ASSERT_EQ(records->size(), std::size(ODD_NAMES) + 1) << "no stray record";
    EXPECT_EQ(records->front(), (std::vector<std::string>{"N", "Name", "Type", "Location", "Size", "Date"}));
    std::vector<std::string> arrNames;
    for (std::size_t i = 1; i < records->size(); ++i) {
        const std::vector<std::string>& record = (*records)[i];
        ASSERT_EQ(record.size(), 6u);
        // N numbers the records from 1 in output order.
        EXPECT_EQ(record[0], std::to_string(i));
        // Each file was made with 3 bytes.
        EXPECT_EQ(record[4], "3");
        arrNames.push_back(record[1]);
    }
    EXPECT_EQ(Sorted(arrNames), Sorted(arrExpected));
}

TEST(CliScripts, AgesCountBackFromTheStartOfTheRun) {
    const TempTree tree;
    // Taken before the files are stamped, so the program, starting later, sees every file as
    // slightly older than written here.
    const std::int64_t tNow = std::time(nullptr);
    constexpr std::int64_t DAY = 86400;
    // month.tmp is 30 days and a minute old, and month.txt, at 40 days, is left out in every query
    // by the type filter the lambda adds.
    const std::pair<const char*, std::int64_t> arrFiles[] = {{"ancient.tmp", tNow - 400 * DAY},
                                                             {"month.tmp", tNow - 30 * DAY - 60},
                                                             {"week.tmp", tNow - 7 * DAY},
                                                             {"hour.tmp", tNow - 3600},
                                                             {"month.txt", tNow - 40 * DAY}};
    for (const auto& [pszName, tWritten] : arrFiles) {
        tree.AddFile(pszName);
        tree.SetTimes(pszName, tWritten, tWritten);
    }
    // Adds the type filter, NUL output and the root to each query, and returns the sorted file
    // names found.
    const auto listed = [&tree](std::vector<std::string> arrArguments) {
        arrArguments.insert(arrArguments.end(), {"-t", "*.tmp", "-0", tree.Root()});
        const ProcessResult result = RunCli(arrArguments);
        EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
        std::vector<std::string> arrNames;
        for (const std::string& strPath : NulSeparated(result.m_strOut)) {
            arrNames.push_back(std::filesystem::path(strPath).filename().string());
        }
        return Sorted(arrNames);
    };

    // 30d keeps ancient at 400 days and month at 30 days and a minute.
    EXPECT_EQ(listed({"--older-than", "30d"}), (std::vector<std::string>{"ancient.tmp", "month.tmp"}));
    // 2w keeps week at 7 days and hour, and drops month at 30 days.
    EXPECT_EQ(listed({"--newer-than=2w"}), (std::vector<std::string>{"hour.tmp", "week.tmp"}));
    // With both bounds only week remains: hour is newer than 2h, and month and ancient are older
    // than 8d.
    EXPECT_EQ(listed({"--older-than", "2h", "--newer-than", "8d"}), (std::vector<std::string>{"week.tmp"}));
}

TEST(CliScripts, ExcludedNamesAreNeitherListedNorEntered) {
    const TempTree tree;
    for (const char* pszFile :
         {"proj/.git/HEAD", "proj/node_modules/a/b.js", "proj/src/main.c", "proj/x.keep"}) {
        tree.AddFile(pszFile);
    }

    const ProcessResult result =
        RunCli({"--exclude", ".git", "-e", "node_modules", "--exclude=*.keep", "-0", tree.Root()});

    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    // Only main.c is left: the files in the excluded folders are not listed, and neither is
    // x.keep.
    EXPECT_EQ(NulSeparated(result.m_strOut), (std::vector<std::string>{tree.Path("proj/src/main.c")}));
}

TEST(CliScripts, IsoDatesCarryTheOffset) {
    // Fixes the time zone, so the offset in the expected date is known.
    const TimeZoneScope zone("Europe/Berlin");
    const TempTree tree;
    tree.AddFile("a.txt");
    tree.SetTimes("a.txt", 1706702400, 1706702400);

    const ProcessResult result = RunCli({"--format", "tsv", "--time-format", "iso", tree.Root()});

    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    // The date is the last field of the row, written in local time with its offset.
    EXPECT_TRUE(result.m_strOut.ends_with("\t2024-01-31T13:00:00+01:00\n")) << result.m_strOut;
}

TEST(CliScripts, TrashMovesEachFileIntoTheTrashWithItsRecordAndAsksFirst) {
    const TempTree tree;
    // The trash on the files' own file system: the home trash.
    const EnvironmentScope dataHome("XDG_DATA_HOME", tree.Path("data"));
    tree.AddFile("work/a.tmp", 5);
    tree.AddFile("work/b c.tmp", 7);
    tree.AddFile("work/keep.txt");

    // With no --yes and no terminal, nothing is moved and the exit code is 1.
    const ProcessResult refused = RunCli({"-t", "*.tmp", "--trash", tree.Path("work")});
    EXPECT_EQ(refused.m_nExitCode, 1);
    EXPECT_TRUE(
        refused.m_strErr.ends_with("Nothing moved: without a terminal to ask on, --trash needs --yes.\n"))
        << refused.m_strErr;
    EXPECT_TRUE(std::filesystem::exists(tree.Path("work/a.tmp")));

    const ProcessResult result = RunCli({"-t", "*.tmp", "--trash", "--yes", "-0", tree.Path("work")});

    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    EXPECT_TRUE(result.m_strErr.ends_with("Total number of files:2\nNumber of files moved to the trash: 2\n"))
        << result.m_strErr;
    EXPECT_FALSE(std::filesystem::exists(tree.Path("work/a.tmp")));
    EXPECT_FALSE(std::filesystem::exists(tree.Path("work/b c.tmp")));
    EXPECT_TRUE(std::filesystem::exists(tree.Path("work/keep.txt")));
    // The file keeps its 7 bytes in the trash's files folder, under its own name.
    EXPECT_EQ(std::filesystem::file_size(tree.Path("data/Trash/files/b c.tmp")), 7u);
    const std::string strInfo = ReadBytes(tree.Path("data/Trash/info/b c.tmp.trashinfo"));
    // The record holds the original full path with the space written as %20.
    EXPECT_TRUE(strInfo.starts_with("[Trash Info]\nPath=" + tree.Path("work/b%20c.tmp") + "\nDeletionDate="))
        << strInfo;
}

// The window stops at 100000 rows for viewing; a clean-up from the command line must not stop there.
TEST(CliScripts, EveryMatchIsListedAndDeletedBeyondTheWindowsLimit) {
    // 500 more files than the 100000-row limit named above.
    constexpr int FILE_COUNT = 100500;
    const TempTree tree;
    for (int i = 0; i < FILE_COUNT; ++i) {
        // i % 16 spreads the files over 16 folders, about 6300 each.
        tree.AddFile("f" + std::to_string(i % 16) + "/" + std::to_string(i) + ".tmp");
    }

    const ProcessResult result = RunCli({"-0", "--delete", "--yes", tree.Root()});

    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    // One NUL per file shows that every match was listed, not just the first 100000.
    EXPECT_EQ(std::count(result.m_strOut.begin(), result.m_strOut.end(), '\0'), FILE_COUNT);
    EXPECT_EQ(result.m_strErr, "Total number of found files: 100500\nTotal number of files:100500\n"
                               "Number of deleted files: 100500\n");
    std::size_t nLeft = 0;
    // Counts regular files left anywhere below the root; the folders themselves may remain.
    for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(tree.Root())) {
        nLeft += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(nLeft, 0u);
}

} // namespace
