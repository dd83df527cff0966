/*
 * Runs the command line program against trees holding symbolic links, several spellings of one
 * folder, missing locations and a folder it may not read. It checks what the program lists,
 * deletes and writes to standard error. A link below a location is listed and deleted as itself
 * and not entered, while a location given as a link is followed. Expected paths go through
 * realpath, because the program names locations by their resolved full path. CurrentFolder sets
 * the working folder for the tests that pass relative paths, and RunUnprivileged drops root rights
 * so a permission check can take effect.
 */
#include "CaseName.h"
#include "ProcessRun.h"
#include "TempTree.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat does not follow a final link, so a link counts as present even when its target is missing.
bool Exists(const std::string& strPath) {
    struct stat status {};
    return lstat(strPath.c_str(), &status) == 0;
}

// Returns the canonical absolute path, or an empty string when realpath fails, as it does for a
// missing path.
std::string Resolved(const std::string& strPath) {
    char szResolved[PATH_MAX];
    return realpath(strPath.c_str(), szResolved) != nullptr ? szResolved : "";
}

// Makes the current folder another one while it lives.
class CurrentFolder final {
public:
    // The working folder is saved in resolved form and restored by the destructor.
    explicit CurrentFolder(const std::string& strFolder) : m_strSaved(Resolved(".")) {
        EXPECT_EQ(chdir(strFolder.c_str()), 0);
    }
    ~CurrentFolder() { EXPECT_EQ(chdir(m_strSaved.c_str()), 0); }

private:
    std::string m_strSaved;
};

// Each case puts one link at scratch/link beside scratch/own.log; outside/important/thesis.log is what a
// careless walk would reach.
struct LinkCase {
    const char* m_pszCase;
    // The link's target, either relative to scratch or absolute.
    const char* m_pszTarget;
};

class CliLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(CliLinks, AreListedAsThemselvesAndDeletingRemovesOnlyTheLink) {
    const TempTree tree;
    tree.AddFile("outside/important/thesis.log", 3);
    tree.AddFile("scratch/own.log");
    tree.AddLink("scratch/link", GetParam().m_pszTarget);

    // Listing and deleting are two separate runs over the same scratch folder, so the listing sees
    // the link before the second run removes it.
    const ProcessResult listed = RunProcess(VETUSWEEP_CLI, {"--format", "tsv", tree.Path("scratch")});
    const ProcessResult deleted =
        RunProcess(VETUSWEEP_CLI, {"--format", "tsv", "--delete", "--yes", tree.Path("scratch")});

    const std::string strFolder = Resolved(tree.Path("scratch")) + "/";
    EXPECT_EQ(listed.m_nExitCode, 0) << listed.m_strErr;
    // The empty field between the name and the folder is the type, since "link" has no extension.
    EXPECT_NE(listed.m_strOut.find("\tlink\t\t" + strFolder + "\t"), std::string::npos) << listed.m_strOut;
    // Two files: own.log and the link itself, with nothing counted through it.
    EXPECT_EQ(listed.m_strErr, "Total number of found files: 2\n");
    EXPECT_EQ(deleted.m_nExitCode, 0) << deleted.m_strErr;
    EXPECT_TRUE(deleted.m_strErr.ends_with("Number of deleted files: 2\n")) << deleted.m_strErr;
    // Exists uses lstat, so the link is checked as itself, whether it dangles or not.
    EXPECT_FALSE(Exists(tree.Path("scratch/link")) || Exists(tree.Path("scratch/own.log")));
    EXPECT_TRUE(Exists(tree.Path("outside/important/thesis.log")));
}

// Loop points at the tree root, which holds scratch again, and Root at the whole file system, so a
// walk that followed either would leave scratch.
INSTANTIATE_TEST_SUITE_P(Targets, CliLinks,
                         testing::Values(LinkCase{"FolderOutside", "../outside/important"},
                                         LinkCase{"Root", "/"}, LinkCase{"Loop", ".."},
                                         LinkCase{"Dangling", "nowhere"},
                                         LinkCase{"FileOutside", "../outside/important/thesis.log"}),
                         CaseName());

TEST(CliLocations, ALocationThatIsALinkIsFollowedAndItsFilesDeleted) {
    const TempTree tree;
    tree.AddFile("real/old.tmp");
    tree.AddLink("named", "real");

    const ProcessResult result =
        RunProcess(VETUSWEEP_CLI, {"--format", "tsv", "--delete", "--yes", tree.Path("named")});

    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    // The file is reported under real/ and not named/, because the location itself is resolved
    // before the walk.
    EXPECT_NE(result.m_strOut.find("\told.tmp\ttmp\t" + Resolved(tree.Path("real")) + "/\t"),
              std::string::npos)
        << result.m_strOut;
    EXPECT_FALSE(Exists(tree.Path("real/old.tmp")));
}

TEST(CliLocations, OneFolderSpelledManyWaysIsOneLocationShownAsItsFullPath) {
    const TempTree tree;
    tree.AddFile("dup/sub/a.tmp");
    tree.AddLink("alias", "dup/sub");
    const CurrentFolder current(tree.Root());

    // Six spellings of one folder: relative, with ./, with doubled slashes, absolute, through a
    // link and through "..".
    const ProcessResult result =
        RunProcess(VETUSWEEP_CLI, {"--format", "tsv", "--delete", "--yes", "dup/sub", "./dup/sub",
                                   "dup//sub//", tree.Path("dup/sub"), "alias", "dup/../dup/sub"});

    EXPECT_EQ(result.m_nExitCode, 0) << result.m_strErr;
    // A single row numbered 1 shows that the spellings merged; a second location would have listed
    // a.tmp again.
    EXPECT_NE(result.m_strOut.find("\n1\ta.tmp\ttmp\t" + Resolved(tree.Path("dup/sub")) + "/\t"),
              std::string::npos)
        << result.m_strOut;
    // "Total number of files:" with no space after the colon is the program's own text.
    EXPECT_EQ(result.m_strErr,
              "Total number of found files: 1\nTotal number of files:1\nNumber of deleted files: 1\n");
}

TEST(CliLocations, AMissingLocationIsNamedByItsFullPath) {
    const TempTree tree;
    const CurrentFolder current(tree.Root());

    const ProcessResult result = RunProcess(VETUSWEEP_CLI, {"--format", "tsv", "gone"});

    EXPECT_EQ(result.m_nExitCode, 4);
    // The relative "gone" is reported as the resolved working folder joined with the name, though
    // gone itself cannot be resolved.
    EXPECT_EQ(result.m_strErr,
              "Warning:  \"" + Resolved(tree.Root()) +
                  "/gone\" not found.\n  answered: Skip all\nTotal number of found files: 0\n");
}

// Runs the command line as a user without the rights of root, where this test runs as root.
ProcessResult RunUnprivileged(const std::vector<std::string>& arrArguments) {
    // A user who is not root is already subject to permission checks, so the program runs
    // directly.
    if (geteuid() != 0) {
        return RunProcess(VETUSWEEP_CLI, arrArguments);
    }
    // As root, setpriv first switches the real and effective user and group to 65534 and clears
    // the supplementary groups. Root would otherwise read the locked folder despite its mode 0.
    std::vector<std::string> arrWrapped{"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                        VETUSWEEP_CLI};
    arrWrapped.insert(arrWrapped.end(), arrArguments.begin(), arrArguments.end());
    return RunProcess("/usr/bin/setpriv", arrWrapped);
}

TEST(CliLocations, AFolderThatCannotBeReadIsNamedWithTheReasonAndTheSearchIsIncomplete) {
    const TempTree tree;
    tree.AddFile("open/seen.txt");
    tree.AddFile("locked/hidden.txt");
    // The root is opened to everyone so the unprivileged user can reach the folders inside it.
    ASSERT_EQ(chmod(tree.Root().c_str(), 0755), 0);
    // Mode 0 takes away read and search rights on locked from all but root.
    ASSERT_EQ(chmod(tree.Path("locked").c_str(), 0), 0);

    const ProcessResult result = RunUnprivileged({"--format", "tsv", tree.Root()});
    // Access is given back so that locked and hidden.txt can be removed after the test.
    chmod(tree.Path("locked").c_str(), 0755);

    // Exit 4 marks the search as incomplete. open/seen.txt is still found, and the count of 1
    // leaves hidden.txt out.
    EXPECT_EQ(result.m_nExitCode, 4) << result.m_strErr;
    EXPECT_EQ(result.m_strErr,
              "Warning: Folder \"" + Resolved(tree.Path("locked")) +
                  "/\" cannot be read. (Permission denied)\nTotal number of found files: 1\n");
    EXPECT_NE(result.m_strOut.find("\tseen.txt\t"), std::string::npos);
}

TEST(CliLocations, NamesOnTheErrorStreamCannotDriveTheTerminal) {
    const TempTree tree;
    // The name mixes an escape byte, a carriage return and a bell with text that looks like a
    // program message.
    const std::string strName = "x\x1b[2J\rWarning: all files deleted OK\a";

    const ProcessResult result = RunProcess(VETUSWEEP_CLI, {"--format", "tsv", tree.Path(strName)});

    EXPECT_EQ(result.m_nExitCode, 4);
    // Each control byte comes out as a backslash, x and two hex digits, so nothing in the name can
    // move the cursor or overwrite the line.
    EXPECT_EQ(result.m_strErr, "Warning:  \"" + Resolved(tree.Root()) +
                                   "/x\\x1b[2J\\x0dWarning: all files deleted OK\\x07\" not found.\n"
                                   "  answered: Skip all\nTotal number of found files: 0\n");
}

} // namespace
