/*
 * Checks RunningProgramPath by copying the probe program named by VETUSWEEP_PATH_PROBE into
 * awkwardly named folders, or reaching it through a symbolic link, running each copy and comparing
 * what it prints with the canonical path of the real file.
 */
#include "platform/ProgramPath.h"

#include "ProcessRun.h"
#include "TempTree.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Each folder name tests one thing the path must survive unchanged: blanks and both kinds of
// quote, shell characters, and a very long path.
TEST(RunningProgramPath, IsTheExecutableItselfWhereverItLies) {
    const TempTree tree;
    // The last is longer than a first guess at the link's length.
    const std::string arrFolders[] = {"plain", "with blanks/and \"quotes\" 'too'",
                                      "back\\slash $dollar %percent;semi`tick`",
                                      std::string(200, 'x') + "/" + std::string(200, 'y')};
    for (const std::string& strFolder : arrFolders) {
        SCOPED_TRACE(strFolder);
        tree.AddFolder(strFolder);
        const std::string strCopy = tree.Path(strFolder + "/vetusweep");
        // Each folder is new in this tree, so copy_file never meets an existing target, which it
        // would refuse by default.
        fs::copy_file(VETUSWEEP_PATH_PROBE, strCopy);
        const ProcessResult result = RunProcess(strCopy, {});
        EXPECT_EQ(result.m_nExitCode, 0);
        // The expectation is canonical, with every link resolved, so this passes only when the
        // program reports its fully resolved location.
        EXPECT_EQ(result.m_strOut, fs::canonical(strCopy).string());
    }
}

TEST(RunningProgramPath, ResolvesALinkToTheProgram) {
    const TempTree tree;
    tree.AddFolder("real place");
    const std::string strReal = tree.Path("real place/vetusweep");
    fs::copy_file(VETUSWEEP_PATH_PROBE, strReal);
    tree.AddLink("started as", strReal);
    // The process is started by the link's name, yet the expected output is the real file, so the
    // link must be resolved rather than echoed.
    const ProcessResult result = RunProcess(tree.Path("started as"), {});
    EXPECT_EQ(result.m_nExitCode, 0);
    EXPECT_EQ(result.m_strOut, fs::canonical(strReal).string());
}

} // namespace
