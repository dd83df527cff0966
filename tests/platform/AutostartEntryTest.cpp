/*
 * Tests the autostart entry functions inside a temporary tree with the environment set by
 * EnvironmentScope. AutostartEntryPath builds the entry's path from XDG_CONFIG_HOME or HOME.
 * WriteAutostartEntry creates any missing folders and writes a launcher whose Exec line quotes the
 * program. RemoveAutostartEntry deletes the entry. The fixture points XDG_CONFIG_HOME at a config
 * folder that does not yet exist, so each write must create it.
 */
#include "platform/AutostartEntry.h"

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

struct PathCase {
    // An empty optional leaves the variable unset, which differs from an empty value.
    std::optional<std::string> m_configHome;
    std::optional<std::string> m_home;
    std::string m_strDisplayName;
    std::string m_strExpected;
};

class AutostartEntryPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(AutostartEntryPathTest, FollowsTheXdgRulesAndDropsTheBlanks) {
    const EnvironmentScope configHome("XDG_CONFIG_HOME", GetParam().m_configHome);
    const EnvironmentScope home("HOME", GetParam().m_home);
    EXPECT_EQ(AutostartEntryPath(GetParam().m_strDisplayName), GetParam().m_strExpected);
}

// A trailing slash is not doubled. An unset, empty or relative config home falls back to HOME plus
// ".config". All whitespace is dropped from the display name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutostartEntryPathTest,
    testing::Values(PathCase{"/c", "/h", "Vetusweep", "/c/autostart/Vetusweep.desktop"},
                    PathCase{"/c/", "/h", "Vetusweep", "/c/autostart/Vetusweep.desktop"},
                    PathCase{std::nullopt, "/h", "Vetusweep", "/h/.config/autostart/Vetusweep.desktop"},
                    PathCase{"", "/h/", "Vetusweep", "/h/.config/autostart/Vetusweep.desktop"},
                    PathCase{"relative/config", "/h", "Vetusweep", "/h/.config/autostart/Vetusweep.desktop"},
                    PathCase{"/c", "/h", " Vetus  Sweep Pro ", "/c/autostart/VetusSweepPro.desktop"}));

// Entries in a config folder of the temporary tree that does not exist yet.
class AutostartEntryTest : public testing::Test {
protected:
    std::string EntryPath() const { return m_tree.Path("config/autostart/Vetusweep.desktop"); }

    TempTree m_tree;
    // m_tree is declared first, so it exists when this member asks it for a path.
    EnvironmentScope m_configHome{"XDG_CONFIG_HOME", m_tree.Path("config")};
};

TEST_F(AutostartEntryTest, WritesTheEntryWithTheProgramQuotedInPrivateNewFolders) {
    struct Case {
        std::string m_strProgram;
        // The Exec line as it stands in the file.
        std::string m_strExecLine;
    };
    // A space or quote forces double quotes. Quote, backslash and dollar get a backslash, then
    // each backslash is doubled again, and percent signs double. The same entry is written three
    // times, so later cases also overwrite.
    const Case arrCases[] = {
        {"/home/u/.local/opt/vetusweep/vetusweep", "Exec=/home/u/.local/opt/vetusweep/vetusweep"},
        {"/opt/my apps/\"Vetus\" 'sweep'/vetusweep", R"(Exec="/opt/my apps/\\"Vetus\\" 'sweep'/vetusweep")"},
        {"/opt/100%/back\\slash/$x/vetusweep", R"(Exec="/opt/100%%/back\\\\slash/\\$x/vetusweep")"},
    };
    for (const Case& c : arrCases) {
        SCOPED_TRACE(c.m_strProgram);
        ASSERT_TRUE(WriteAutostartEntry("Vetusweep", c.m_strProgram));
        EXPECT_EQ(ReadBytes(EntryPath()), "[Desktop Entry]\n"
                                          "Type=Application\n"
                                          "Name=Vetusweep\n" +
                                              c.m_strExecLine + "\n");
    }
    // Both folders the write created have mode 0700. The 07777 mask drops the file-type bits.
    for (const char* pszFolder : {"config", "config/autostart"}) {
        struct stat status {};
        ASSERT_EQ(stat(m_tree.Path(pszFolder).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700u) << pszFolder;
    }
}

TEST_F(AutostartEntryTest, ReplacesAFormerEntryWholeAndLeavesNothingElse) {
    m_tree.AddFolder("config/autostart");
    // The old entry carries an extra Hidden key. The write replaces the whole file, and the
    // listing below shows no side file is left behind.
    std::ofstream(EntryPath())
        << "[Desktop Entry]\nType=Application\nName=Old\nExec=/old/place/of/the/program "
           "--with --many --arguments\nHidden=true\n";
    ASSERT_TRUE(WriteAutostartEntry("Vetusweep", "/new/vetusweep"));
    EXPECT_EQ(ReadBytes(EntryPath()),
              "[Desktop Entry]\nType=Application\nName=Vetusweep\nExec=/new/vetusweep\n");
    std::vector<std::string> arrNames;
    for (const auto& entry : fs::directory_iterator(m_tree.Path("config/autostart"))) {
        arrNames.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(arrNames, std::vector<std::string>{"Vetusweep.desktop"});
}

// An empty program fails before anything is created, not even the config folder, and a later
// failed write leaves the earlier entry unchanged.
TEST_F(AutostartEntryTest, WithoutAProgramPathWritesNothing) {
    EXPECT_FALSE(WriteAutostartEntry("Vetusweep", ""));
    EXPECT_FALSE(fs::exists(m_tree.Path("config")));

    ASSERT_TRUE(WriteAutostartEntry("Vetusweep", "/opt/vetusweep"));
    EXPECT_FALSE(WriteAutostartEntry("Vetusweep", ""));
    EXPECT_EQ(ReadBytes(EntryPath()),
              "[Desktop Entry]\nType=Application\nName=Vetusweep\nExec=/opt/vetusweep\n");
}

// A plain file where the autostart folder should go makes the write fail, and the file stays as it
// was.
TEST_F(AutostartEntryTest, AFolderNameTakenByAFileFailsTheWrite) {
    m_tree.AddFile("config/autostart");
    EXPECT_FALSE(WriteAutostartEntry("Vetusweep", "/opt/vetusweep"));
    EXPECT_TRUE(fs::is_regular_file(m_tree.Path("config/autostart")));
}

// Removing an entry that is not there still reports true, and other entries in the folder stay.
TEST_F(AutostartEntryTest, RemovingLeavesNoEntryWhetherOrNotThereWasOne) {
    EXPECT_TRUE(RemoveAutostartEntry("Vetusweep"));
    ASSERT_TRUE(WriteAutostartEntry("Vetusweep", "/opt/vetusweep"));
    m_tree.AddFile("config/autostart/Other.desktop");
    EXPECT_TRUE(RemoveAutostartEntry("Vetusweep"));
    EXPECT_FALSE(fs::exists(EntryPath()));
    EXPECT_TRUE(fs::exists(m_tree.Path("config/autostart/Other.desktop")));
    EXPECT_TRUE(RemoveAutostartEntry("Vetusweep"));
}

// A non-empty folder stands at the entry's path, so it cannot be removed and the call reports
// false.
TEST_F(AutostartEntryTest, AnEntryThatCannotGoIsReported) {
    m_tree.AddFile("config/autostart/Vetusweep.desktop/inside");
    EXPECT_FALSE(RemoveAutostartEntry("Vetusweep"));
    EXPECT_TRUE(fs::exists(EntryPath()));
}

} // namespace
