/*
 * Checks that CAppData saves settings.dat in its installation folder byte for byte as the golden
 * files, and how a load treats wrong, cut, locked, non-regular and write-protected files. Each
 * test works in its own temporary tree, and a RecordingSink stands in for message boxes so the
 * notices can be compared as strings. A refused load must leave the marked preferences untouched,
 * while a cut file loads what it reaches. A save must leave only settings.dat, with mode 0600,
 * even after an earlier save was killed partway.
 */
#include "FileBytes.h"
#include "TempTree.h"
#include "app/CAppData.h"
#include "platform/LockedFile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Truncates first, so writing a shorter file over a longer one leaves no old tail.
void WriteBytes(const std::string& strPath, const std::string& strBytes) {
    std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strBytes;
}

// Reads a golden file from the folder named by the VETUSWEEP_TEST_DATA macro.
std::string Golden(const char* pszName) {
    return ReadBytes(std::string(VETUSWEEP_TEST_DATA) + "/" + pszName);
}

// Records each message box as title|caption|text|icon, so a test can compare the exact notices, in
// order, as one vector.
class RecordingSink final : public IMessageSink {
public:
    void ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                        const std::string& strText, BoxIcon nIcon) override {
        m_arrNotices.push_back(strTitle + "|" + strCaption + "|" + strText + "|" + std::to_string(nIcon));
    }
    std::vector<std::string> m_arrNotices;
};

class SettingsTest : public testing::Test {
protected:
    // The install folder gets a trailing '/' so that settings.dat lands inside the temporary tree,
    // the same path that Path() gives.
    SettingsTest() {
        m_appData.m_strInstallDir = m_tree.Root() + "/";
        m_appData.m_pMessageSink = &m_sink;
    }

    std::string Path() const { return m_tree.Path("settings.dat"); }
    // The notice a failed open is expected to show, with the cause number as it appears in the
    // text and the icon number as the last field.
    std::string OpenError(int nCause) const {
        return "Error||Could not open file \"" + Path() + "\", open error " + std::to_string(nCause) + "|201";
    }
    // Marks the preferences so that a load that changes nothing can be told.
    void MarkValues() {
        m_appData.m_nWindowLeft = 1;
        m_appData.m_nDividerPos = 777;
        m_appData.m_bPasswordProtect = 1;
        m_appData.m_strPasswordDigest = "KEEP";
    }
    void ExpectMarkedValues() const {
        EXPECT_EQ(m_appData.m_nWindowLeft, 1);
        EXPECT_EQ(m_appData.m_nDividerPos, 777);
        EXPECT_EQ(m_appData.m_bPasswordProtect, 1);
        EXPECT_EQ(m_appData.m_strPasswordDigest, "KEEP");
    }

    TempTree m_tree;
    RecordingSink m_sink;
    CAppData m_appData;
};

// A default setup must save exactly as the 68-byte golden file and show no notice.
TEST_F(SettingsTest, SavesTheDefaultsAsThe68ByteFile) {
    m_appData.SetDefaultSettings();
    ASSERT_TRUE(m_appData.SaveSettings());
    EXPECT_EQ(ReadBytes(Path()), Golden("settings-68.dat"));
    EXPECT_TRUE(m_sink.m_arrNotices.empty());
}

// With protection on and a password set, the file grows to 132 bytes; the left edge of -5 checks
// that a negative value round-trips.
TEST_F(SettingsTest, SavesAProtectedSetupAsThe132ByteFile) {
    m_appData.m_nWindowLeft = -5;
    m_appData.m_nWindowTop = 30;
    m_appData.m_nWindowWidth = 800;
    m_appData.m_nWindowHeight = 600;
    m_appData.m_nShowState = 3;
    m_appData.m_nDividerPos = 250;
    m_appData.m_bStartWithWindows = 1;
    m_appData.m_bPasswordProtect = 1;
    m_appData.SetPassword("Secret");
    ASSERT_TRUE(m_appData.SaveSettings());
    EXPECT_EQ(ReadBytes(Path()), Golden("settings-132.dat"));
}

// Loads the 132-byte file and then the 68-byte one into the same object, so the second load must
// also clear the protection and the digest the first one set.
TEST_F(SettingsTest, LoadsTheGoldenFiles) {
    WriteBytes(Path(), Golden("settings-132.dat"));
    ASSERT_TRUE(m_appData.LoadSettings());
    EXPECT_EQ(m_appData.m_nWindowLeft, -5);
    EXPECT_EQ(m_appData.m_nWindowTop, 30);
    EXPECT_EQ(m_appData.m_nWindowWidth, 800);
    EXPECT_EQ(m_appData.m_nWindowHeight, 600);
    EXPECT_EQ(m_appData.m_nShowState, 3);
    EXPECT_EQ(m_appData.m_nDividerPos, 250);
    EXPECT_EQ(m_appData.m_bStartWithWindows, 1);
    EXPECT_EQ(m_appData.m_bPasswordProtect, 1);
    EXPECT_TRUE(m_appData.VerifyPassword("Secret"));

    WriteBytes(Path(), Golden("settings-68.dat"));
    ASSERT_TRUE(m_appData.LoadSettings());
    EXPECT_EQ(m_appData.m_nWindowLeft, 20);
    EXPECT_EQ(m_appData.m_bPasswordProtect, 0);
    EXPECT_EQ(m_appData.m_strPasswordDigest, "");
    EXPECT_TRUE(m_sink.m_arrNotices.empty());
}

// A missing file still resets every preference to its default, unlike a wrong file, and returns
// false without a notice.
TEST_F(SettingsTest, AMissingFileGivesTheDefaultsSilently) {
    MarkValues();
    EXPECT_FALSE(m_appData.LoadSettings());
    EXPECT_EQ(m_appData.m_nWindowLeft, 20);
    EXPECT_EQ(m_appData.m_nWindowWidth, 650);
    EXPECT_EQ(m_appData.m_nDividerPos, 140);
    EXPECT_EQ(m_appData.m_strPasswordDigest, "");
    EXPECT_TRUE(m_sink.m_arrNotices.empty());
}

// A divider position as saved, and as it is expected back after a load.
struct DividerCase {
    std::int32_t m_nStored;
    std::int32_t m_nLoaded;
};

class SettingsDivider : public SettingsTest, public testing::WithParamInterface<DividerCase> {};

// Saves the divider, zeroes it, then loads it: 139 and -3 come back as 140, while 140 and 500 come
// back unchanged.
TEST_P(SettingsDivider, NeverLoadsBelow140) {
    m_appData.SetDefaultSettings();
    m_appData.m_nDividerPos = GetParam().m_nStored;
    ASSERT_TRUE(m_appData.SaveSettings());
    m_appData.m_nDividerPos = 0;
    ASSERT_TRUE(m_appData.LoadSettings());
    EXPECT_EQ(m_appData.m_nDividerPos, GetParam().m_nLoaded);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDivider,
                         testing::Values(DividerCase{139, 140}, DividerCase{140, 140}, DividerCase{500, 500},
                                         DividerCase{-3, 140}));

// Each wrong file: the bytes written, from the 132-byte golden file.
std::string WithByte(std::string strBytes, std::size_t nAt, char cValue) {
    // strBytes is taken by value, so each case changes its own copy and the golden text stays as
    // read.
    strBytes[nAt] = cValue;
    return strBytes;
}

// Each parameter builds its bytes only when called, so the golden files are read while the test
// runs.
class SettingsWrongFile : public SettingsTest,
                          public testing::WithParamInterface<std::function<std::string()>> {};

// Every wrong file must give false, exactly one "Wrong settings.dat" notice, and the marked values
// left as they were, so the load may assign no field before it refuses.
TEST_P(SettingsWrongFile, IsRefusedWithoutChangingAnything) {
    WriteBytes(Path(), GetParam()());
    MarkValues();
    EXPECT_FALSE(m_appData.LoadSettings());
    ExpectMarkedValues();
    EXPECT_EQ(m_sink.m_arrNotices, std::vector<std::string>{"Error||Wrong settings.dat|201"});
}

// The cases: a 37-byte file; byte 37, 0 or 34 changed; a length of 65 with one byte added, 133 =
// 68 + 65; a digest cut to 10 characters; an empty file.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsWrongFile,
                         testing::Values([] { return Golden("settings-68.dat").substr(0, 37); },
                                         [] { return WithByte(Golden("settings-68.dat"), 37, ' '); },
                                         [] { return WithByte(Golden("settings-68.dat"), 0, 'v'); },
                                         [] { return WithByte(Golden("settings-68.dat"), 34, '2'); },
                                         // The length field says 65.
                                         [] { return WithByte(Golden("settings-132.dat"), 64, 65) + "X"; },
                                         // 64 digest characters announced, 10 there.
                                         [] { return Golden("settings-132.dat").substr(0, 78); },
                                         [] { return std::string(); }));

// The 132-byte golden file cut to m_nLength bytes, with the values a load is expected to leave.
struct CutCase {
    std::size_t m_nLength;
    std::int32_t m_nLeft;
    std::int32_t m_nDivider;
    std::uint8_t m_bProtect;
};

class SettingsCutShort : public SettingsTest, public testing::WithParamInterface<CutCase> {};

// A cut file still loads, returning true with no notice. Fields it reaches take the file's values,
// fields past the cut keep their marks, and the digest always ends up empty.
TEST_P(SettingsCutShort, KeepsWhatItDoesNotReachButEmptiesTheDigest) {
    WriteBytes(Path(), Golden("settings-132.dat").substr(0, GetParam().m_nLength));
    MarkValues();
    EXPECT_TRUE(m_appData.LoadSettings());
    EXPECT_EQ(m_appData.m_nWindowLeft, GetParam().m_nLeft);
    EXPECT_EQ(m_appData.m_nDividerPos, GetParam().m_nDivider);
    EXPECT_EQ(m_appData.m_bPasswordProtect, GetParam().m_bProtect);
    EXPECT_EQ(m_appData.m_strPasswordDigest, "");
    EXPECT_TRUE(m_sink.m_arrNotices.empty());
}

// Cut at 41 bytes the left edge keeps its mark 1, and at 42 it reads -5; cut at 62 the divider
// reads 250. Protection is 1 in the golden file too, so these cases cannot show whether byte 63
// was read.
INSTANTIATE_TEST_SUITE_P(Offsets, SettingsCutShort,
                         testing::Values(CutCase{38, 1, 777, 1}, CutCase{41, 1, 777, 1},
                                         CutCase{42, -5, 777, 1}, CutCase{62, -5, 250, 1},
                                         CutCase{63, -5, 250, 1}, CutCase{64, -5, 250, 1},
                                         CutCase{66, -5, 250, 1}));

// A hand-made file may hold any byte there; the program, its lock and a second start read it alike.
TEST_F(SettingsTest, AnyProtectionByteButZeroIsProtectionOn) {
    // Each pair is the byte written at offset 63 and the flag expected back: zero gives 0, and
    // every other byte tried gives 1.
    const std::pair<char, std::uint8_t> arrCases[] = {{'\0', 0}, {'\1', 1}, {'\2', 1}, {'\xFF', 1}};
    for (const auto& [cByte, bProtect] : arrCases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(cByte)));
        WriteBytes(Path(), WithByte(Golden("settings-132.dat"), 63, cByte));
        ASSERT_TRUE(m_appData.LoadSettings());
        EXPECT_EQ(m_appData.m_bPasswordProtect, bProtect);
    }
}

// A zero byte put 10 characters into the digest, which starts at offset 68, must end the digest
// there, keeping the 10 characters before it.
TEST_F(SettingsTest, AZeroByteEndsTheStoredDigest) {
    WriteBytes(Path(), WithByte(Golden("settings-132.dat"), 68 + 10, '\0'));
    ASSERT_TRUE(m_appData.LoadSettings());
    EXPECT_EQ(m_appData.m_strPasswordDigest, Golden("settings-132.dat").substr(68, 10));
}

// Another descriptor holds an exclusive flock. A load and then a save must each fail with the same
// open error, leaving the values and the file's bytes unchanged.
TEST_F(SettingsTest, AFileHeldByAnotherOpenerIsASharingViolationBothWays) {
    WriteBytes(Path(), Golden("settings-132.dat"));
    const int fd = open(Path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    MarkValues();

    EXPECT_FALSE(m_appData.LoadSettings());
    ExpectMarkedValues();
    EXPECT_FALSE(m_appData.SaveSettings());

    close(fd);
    EXPECT_EQ(m_sink.m_arrNotices, (std::vector<std::string>{OpenError(11), OpenError(11)}));
    EXPECT_EQ(ReadBytes(Path()), Golden("settings-132.dat"));
}

// Saving twice covers both creating the file and replacing it; afterwards the mode must be 0600
// and the folder must hold settings.dat alone.
TEST_F(SettingsTest, ANewFileIsTheOwnersAloneAndNoTemporaryIsLeft) {
    m_appData.SetDefaultSettings();
    ASSERT_TRUE(m_appData.SaveSettings());
    ASSERT_TRUE(m_appData.SaveSettings());
    struct stat status {};
    ASSERT_EQ(stat(Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    std::size_t nEntries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_tree.Root())) {
        ++nEntries;
    }
    EXPECT_EQ(nEntries, 1u);
}

// Sorted, since directory_iterator gives no fixed order.
std::vector<std::string> FolderEntries(const std::string& strFolder) {
    std::vector<std::string> arrNames;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder)) {
        arrNames.push_back(entry.path().filename().string());
    }
    std::sort(arrNames.begin(), arrNames.end());
    return arrNames;
}

// Something other than a file at the name: start-up must not wait on it (a FIFO would hold a plain open
// until a writer came), and it is no settings file.
TEST_F(SettingsTest, SomethingOtherThanAFileIsAWrongFileWithoutWaiting) {
    // A FIFO and then a folder at the settings path, each made after the previous case's entry is
    // removed.
    const std::pair<const char*, std::function<int()>> arrCases[] = {
        {"fifo", [this] { return mkfifo(Path().c_str(), 0600); }},
        {"folder", [this] { return mkdir(Path().c_str(), 0700); }},
    };
    for (const auto& [pszName, fnMake] : arrCases) {
        SCOPED_TRACE(pszName);
        std::filesystem::remove_all(Path());
        m_sink.m_arrNotices.clear();
        ASSERT_EQ(fnMake(), 0);
        MarkValues();
        // The load runs on its own thread, so that a blocking open can be caught after five
        // seconds instead of hanging the suite.
        auto loaded = std::async(std::launch::async, [this] { return m_appData.LoadSettings(); });
        if (loaded.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the load waits on the FIFO";
            // Lets the waiting open through, so that the test can end.
            close(open(Path().c_str(), O_WRONLY | O_NONBLOCK));
        }
        // get waits until the load ends, whatever wait_for returned.
        EXPECT_FALSE(loaded.get());
        ExpectMarkedValues();
        EXPECT_EQ(m_sink.m_arrNotices, std::vector<std::string>{"Error||Wrong settings.dat|201"});
    }
}

// A save killed at any moment leaves nothing beside settings.dat once the next save has run, and the
// file it leaves is whole.
TEST_F(SettingsTest, ASaveKilledMidwayLeavesNoTemporaryFile) {
    m_appData.SetDefaultSettings();
    m_appData.SetPassword("Secret");
    // The child saves in an endless loop until SIGKILL stops it at an arbitrary point, after about
    // 200 ms.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        for (;;) {
            m_appData.SaveSettings();
        }
    }
    usleep(200000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Whatever moment the kill struck, settings.dat must be whole: a default setup with a password
    // digest is expected at 132 bytes.
    EXPECT_EQ(ReadBytes(Path()).size(), 132u);
    // Only this save in the parent is relied on to clear any temporary the killed child left.
    ASSERT_TRUE(m_appData.SaveSettings());
    EXPECT_EQ(FolderEntries(m_tree.Root()), std::vector<std::string>{"settings.dat"});
}

// A temporary is removed only when exactly six characters follow the ".vetusweep-" prefix.
// ".vetusweep-short" has five, the ".bak" name has a suffix added, and notes.txt has no prefix, so
// those three must survive.
TEST_F(SettingsTest, TheNextSaveRemovesTemporariesLeftBehindAndNothingElse) {
    const std::vector<std::string> arrLeft{".vetusweep-Ab12Cd", ".vetusweep-zzzzzz"};
    const std::vector<std::string> arrKept{".vetusweep-short", ".vetusweep-Ab12Cd.bak", "notes.txt"};
    for (const std::string& strName : arrLeft) {
        m_tree.AddFile(strName, 68);
    }
    for (const std::string& strName : arrKept) {
        m_tree.AddFile(strName, 68);
    }
    m_appData.SetDefaultSettings();
    ASSERT_TRUE(m_appData.SaveSettings());
    std::vector<std::string> arrExpected = arrKept;
    arrExpected.push_back("settings.dat");
    std::sort(arrExpected.begin(), arrExpected.end());
    EXPECT_EQ(FolderEntries(m_tree.Root()), arrExpected);
}

// Runs work as a user who is not root (root may write anything) and gives its exit code.
int RunAsOrdinaryUser(const std::function<int()>& work) {
    // Not running as root: the work runs here, in this process.
    if (geteuid() != 0) {
        return work();
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The group is set before the user, since a process that is no longer root cannot change
        // its group. 100 reports a failed switch, and 101 below reports a child that did not exit
        // normally.
        const uid_t NOBODY = 65534;
        _exit(setgid(NOBODY) == 0 && setuid(NOBODY) == 0 ? work() : 100);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 101;
}

// Modes for the settings file and for the folder that holds it.
struct ProtectedCase {
    mode_t m_nFileMode;
    mode_t m_nFolderMode;
};

class SettingsWriteProtected : public SettingsTest, public testing::WithParamInterface<ProtectedCase> {};

TEST_P(SettingsWriteProtected, AreAccessDeniedAndKeepTheOldFile) {
    WriteBytes(Path(), Golden("settings-68.dat"));
    // The ordinary user must reach the folder, as a user reaches the installation folder.
    chmod(m_tree.Root().c_str(), GetParam().m_nFolderMode);
    chmod(Path().c_str(), GetParam().m_nFileMode);
    // As root, the file is given to root's user and group, so the ordinary user gets only the
    // mode's bits for others.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(Path().c_str(), 0, 0), 0);
    }

    // When run as root the work runs in a forked child, so its checks are folded into the exit
    // code: 0 only when the save failed with exactly one open error notice.
    const int nExit = RunAsOrdinaryUser([this] {
        m_appData.SetDefaultSettings();
        m_appData.m_nDividerPos = 300;
        const bool bSaved = m_appData.SaveSettings();
        return !bSaved && m_sink.m_arrNotices == std::vector<std::string>{OpenError(5)} ? 0 : 1;
    });

    EXPECT_EQ(nExit, 0);
    // Back in this process, the file must still hold the 68-byte defaults, not the divider of 300.
    EXPECT_EQ(ReadBytes(Path()), Golden("settings-68.dat"));
}

// One case denies writing the file itself, the other denies writing the folder it sits in.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsWriteProtected,
                         testing::Values(ProtectedCase{0444, 0777}, ProtectedCase{0666, 0755}));

// Digests are expected as 64 uppercase hex characters. Verification rejects a password with a
// different case and one with a space added.
TEST(Password, DigestsAreStandardSha256InUppercase) {
    CAppData appData;
    appData.SetPassword("");
    EXPECT_EQ(appData.m_strPasswordDigest,
              "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855");
    appData.SetPassword("abc");
    EXPECT_EQ(appData.m_strPasswordDigest,
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_TRUE(appData.VerifyPassword("abc"));
    EXPECT_FALSE(appData.VerifyPassword("ABC"));
    EXPECT_FALSE(appData.VerifyPassword("abc "));
}

// A stored lowercase digest never matches, so stored digests are compared as they stand, without
// folding case; an empty stored digest does not verify the empty password.
TEST(Password, ADigestStoredInLowerCaseNeverVerifies) {
    CAppData appData;
    appData.m_strPasswordDigest = "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212";
    EXPECT_FALSE(appData.VerifyPassword("abc"));
    appData.m_strPasswordDigest.clear();
    EXPECT_FALSE(appData.VerifyPassword(""));
}

} // namespace
