/*
 * Tests RecordedFileRemover::MoveToTrash against the desktop trash layout: a files/ folder, and an
 * info/ folder of .trashinfo records holding a percent-encoded Path and a local DeletionDate. A
 * file on the home file system goes to $XDG_DATA_HOME/Trash with its absolute path recorded. A
 * file on another mounted volume goes to that volume's .Trash/UID or .Trash-UID, with its path
 * recorded relative to the volume top. TrashTest fixes HOME, XDG_DATA_HOME and the time zone,
 * passes the identity a search would have recorded, and reads the clock before and after each move
 * so the recorded date can be bounded. The cases cover name clashes, folder modes, refusals that
 * must leave everything in place, and which volume trash is chosen or rejected.
 */
#include "CaseName.h"
#include "EnvironmentScope.h"
#include "FileBytes.h"
#include "ImmutableFile.h"
#include "MountedTmpfs.h"
#include "TempTree.h"
#include "TimeZoneScope.h"
#include "platform/FailureCause.h"
#include "platform/LocalTime.h"
#include "platform/RecordedFileRemover.h"
#include "platform/StatxIdentity.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat, so a link counts as existing even when its target does not.
bool Exists(const std::string& strPath) {
    struct stat status {};
    return lstat(strPath.c_str(), &status) == 0;
}

// Keeps the setuid, setgid and sticky bits, so 01777 and 0777 compare as different.
unsigned Mode(const std::string& strPath) {
    struct stat status {};
    EXPECT_EQ(lstat(strPath.c_str(), &status), 0) << strPath;
    return status.st_mode & 07777;
}

// Follows links. The device number is used to confirm that a path is on another file system.
std::uint32_t DeviceOf(const std::string& strPath) {
    struct statx facts {};
    EXPECT_EQ(statx(AT_FDCWD, strPath.c_str(), 0, STATX_IDENTITY_MASK, &facts), 0) << strPath;
    return StatxIdentity(facts).m_nDevice;
}

void WriteBytes(const std::string& strPath, const std::string& strBytes) {
    std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
    std::ofstream(strPath, std::ios::binary) << strBytes;
}

// The names in a folder, sorted; none when it is no folder.
std::vector<std::string> Entries(const std::string& strFolder) {
    std::vector<std::string> arrNames;
    // symlink_status keeps a link to a folder from being listed as the folder.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(strFolder))) {
        for (const auto& entry : std::filesystem::directory_iterator(strFolder)) {
            arrNames.push_back(entry.path().filename());
        }
    }
    std::sort(arrNames.begin(), arrNames.end());
    return arrNames;
}

// Each "%XY" becomes the byte with hex value XY, so "100%25.txt" gives "100%.txt". A '%' with
// fewer than two characters after it is copied as is.
std::string PercentDecoded(const std::string& strText) {
    std::string strDecoded;
    for (std::size_t i = 0; i < strText.size(); ++i) {
        if (strText[i] == '%' && i + 2 < strText.size()) {
            strDecoded += static_cast<char>(std::stoi(strText.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            strDecoded += strText[i];
        }
    }
    return strDecoded;
}

// m_tDeleted stays -1 until it is read from a record, as seconds from MakeLocalSeconds.
struct TrashInfo {
    std::string m_strPath;
    std::int64_t m_tDeleted = -1;
};

// The Path and DeletionDate of a .trashinfo file that holds exactly the three lines and nothing else.
std::optional<TrashInfo> ReadTrashInfo(const std::string& strPath) {
    // regex_match must cover the whole text, so an extra line or a missing final newline fails.
    // The date is converted as local time, so a record written in UTC would be 5:30 off under the
    // fixture's zone and fall outside the time bracket.
    static const std::regex pattern(
        "\\[Trash "
        "Info\\]\nPath=([^\n]*)\nDeletionDate=(\\d{4})-(\\d\\d)-(\\d\\d)T(\\d\\d):(\\d\\d):(\\d\\d)\n");
    const std::string strText = ReadBytes(strPath);
    std::smatch match;
    if (!std::regex_match(strText, match, pattern)) {
        ADD_FAILURE() << strPath << " holds:\n" << strText;
        return std::nullopt;
    }
    const LocalDateTime deleted{std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4]),
                                std::stoi(match[5]), std::stoi(match[6]), std::stoi(match[7])};
    return TrashInfo{match[1], MakeLocalSeconds(deleted)};
}

class TrashTest : public testing::Test {
protected:
    // Moves strRelative of the tree to the trash as a search of the tree recorded it now.
    int TrashAsListed(const std::string& strRelative) {
        return TrashAsListed(strRelative, IdentityOf(strRelative));
    }

    // Splits the path at its last slash into the folder (with its slash) and the name. The second
    // argument is the length of the tree root plus its slash. The clock readings on either side
    // bound the recorded DeletionDate.
    int TrashAsListed(const std::string& strRelative, const FileIdentity& identity) {
        const std::string strPath = m_tree.Path(strRelative);
        const std::size_t nSlash = strPath.rfind('/');
        m_tBefore = std::time(nullptr);
        const int nCause = m_remover.MoveToTrash(strPath.substr(0, nSlash + 1),
                                                 static_cast<std::uint32_t>(m_tree.Root().size() + 1),
                                                 strPath.substr(nSlash + 1), identity);
        m_tAfter = std::time(nullptr);
        return nCause;
    }

    // AT_SYMLINK_NOFOLLOW takes the identity of a link itself rather than its target.
    FileIdentity IdentityOf(const std::string& strRelative) const {
        struct statx facts {};
        EXPECT_EQ(statx(AT_FDCWD, m_tree.Path(strRelative).c_str(), AT_SYMLINK_NOFOLLOW, STATX_IDENTITY_MASK,
                        &facts),
                  0);
        return StatxIdentity(facts);
    }

    std::string HomeTrash(const std::string& strRelative) const {
        return m_tree.Path("data/Trash/" + strRelative);
    }

    // Checks the .trashinfo file against the Path expected and the time of the last move.
    void ExpectTrashInfo(const std::string& strInfoFile, const std::string& strPath) const {
        const std::optional<TrashInfo> info = ReadTrashInfo(strInfoFile);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->m_strPath, strPath);
        EXPECT_GE(info->m_tDeleted, m_tBefore);
        EXPECT_LE(info->m_tDeleted, m_tAfter);
    }

    // Members are built in declaration order, so m_tree exists before the scopes use its paths,
    // and the scopes and zone are set before m_remover is made.
    TempTree m_tree;
    EnvironmentScope m_home{"HOME", m_tree.Path("home")};
    EnvironmentScope m_data{"XDG_DATA_HOME", m_tree.Path("data")};
    // Far from UTC, so that a date written in UTC shows.
    TimeZoneScope m_zone{"IST-5:30"};
    RecordedFileRemover m_remover;
    std::int64_t m_tBefore = 0;
    std::int64_t m_tAfter = 0;
};

// A case name for CaseName, the file name to trash, and the form it must take in the recorded
// Path.
struct NameCase {
    const char* m_pszCase;
    const char* m_pszName;
    const char* m_pszEncoded;
};

class TrashedNames : public TrashTest, public testing::WithParamInterface<NameCase> {};

TEST_P(TrashedNames, GoToTheHomeTrashWithTheirPathRecordedAndComeBackFromIt) {
    // The expected Path below uses Root() without encoding, which is right only if the root holds
    // unreserved characters and slashes.
    ASSERT_TRUE(std::all_of(m_tree.Root().begin(), m_tree.Root().end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) ||
               std::string_view("-._~/").find(ch) != std::string_view::npos;
    })) << "the expected Path below takes the temporary folder's path as it is";
    const std::string strName = GetParam().m_pszName;
    const std::string strPath = m_tree.Path("old files/" + strName);
    WriteBytes(strPath, "bytes of " + strName);

    ASSERT_EQ(TrashAsListed("old files/" + strName), 0);

    EXPECT_FALSE(Exists(strPath));
    EXPECT_EQ(ReadBytes(HomeTrash("files/" + strName)), "bytes of " + strName);
    const std::string strInfoFile = HomeTrash("info/" + strName + ".trashinfo");
    // The space in "old files" must appear as %20.
    ExpectTrashInfo(strInfoFile, m_tree.Root() + "/old%20files/" + GetParam().m_pszEncoded);
    // Restored as a file manager does: moved back to where the record says it was.
    const std::optional<TrashInfo> info = ReadTrashInfo(strInfoFile);
    ASSERT_TRUE(info);
    // Renaming back to the decoded Path proves the encoding round-trips.
    ASSERT_EQ(std::rename(HomeTrash("files/" + strName).c_str(), PercentDecoded(info->m_strPath).c_str()), 0);
    EXPECT_EQ(ReadBytes(strPath), "bytes of " + strName);
}

// Unreserved characters are kept as they are. A space, '%', a newline, '#', '?' and every byte
// outside ASCII are encoded byte by byte, whether or not the bytes are valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Names, TrashedNames,
                         testing::Values(NameCase{"Plain", "report-2024_v1.~txt", "report-2024_v1.~txt"},
                                         NameCase{"Spaces", "my old notes.txt", "my%20old%20notes.txt"},
                                         NameCase{"Percent", "100%.txt", "100%25.txt"},
                                         NameCase{"NewLine", "two\nlines", "two%0Alines"},
                                         NameCase{"Utf8", "\xC3\xA9t\xC3\xA9.txt", "%C3%A9t%C3%A9.txt"},
                                         NameCase{"NotUtf8", "caf\xE9\xFF#?.log", "caf%E9%FF%23%3F.log"}),
                         CaseName());

// The second report.txt must get a different trashed name. Each trashed file has a record named
// after it, and decoding the records leads back to the right original path and contents.
TEST_F(TrashTest, TwoFilesOfOneNameGetTwoNamesInThePrivateTrashEachWithItsOwnRecord) {
    WriteBytes(m_tree.Path("a/report.txt"), "first");
    WriteBytes(m_tree.Path("b/report.txt"), "second");

    ASSERT_EQ(TrashAsListed("a/report.txt"), 0);
    ASSERT_EQ(TrashAsListed("b/report.txt"), 0);

    const std::vector<std::string> arrTrashed = Entries(HomeTrash("files"));
    ASSERT_EQ(arrTrashed.size(), 2u);
    std::vector<std::string> arrRecords;
    std::map<std::string, std::string> restored;
    for (const std::string& strTrashed : arrTrashed) {
        arrRecords.push_back(strTrashed + ".trashinfo");
        const std::optional<TrashInfo> info = ReadTrashInfo(HomeTrash("info/" + strTrashed + ".trashinfo"));
        ASSERT_TRUE(info);
        restored[PercentDecoded(info->m_strPath)] = ReadBytes(HomeTrash("files/" + strTrashed));
    }
    std::sort(arrRecords.begin(), arrRecords.end());
    EXPECT_EQ(Entries(HomeTrash("info")), arrRecords);
    EXPECT_EQ(restored, (std::map<std::string, std::string>{{m_tree.Path("a/report.txt"), "first"},
                                                            {m_tree.Path("b/report.txt"), "second"}}));
    // The data folder and every trash folder under it must be created with mode 0700.
    for (const char* pszFolder : {"data", "data/Trash", "data/Trash/files", "data/Trash/info"}) {
        EXPECT_EQ(Mode(m_tree.Path(pszFolder)), 0700u) << pszFolder;
    }
}

// A file already in files/ with no record is not overwritten. The new file gets another name, and
// its record is the only entry in info/.
TEST_F(TrashTest, AFileLeftInTheTrashWithoutItsRecordIsNotReplaced) {
    WriteBytes(HomeTrash("files/report.txt"), "left behind");
    std::filesystem::create_directory(HomeTrash("info"));
    WriteBytes(m_tree.Path("a/report.txt"), "trashed now");

    ASSERT_EQ(TrashAsListed("a/report.txt"), 0);

    EXPECT_EQ(ReadBytes(HomeTrash("files/report.txt")), "left behind");
    const std::vector<std::string> arrRecords = Entries(HomeTrash("info"));
    ASSERT_EQ(arrRecords.size(), 1u);
    // Strips the ".trashinfo" suffix to get the trashed file's name.
    const std::string strTrashed = arrRecords[0].substr(0, arrRecords[0].rfind(".trashinfo"));
    EXPECT_NE(strTrashed, "report.txt");
    EXPECT_EQ(ReadBytes(HomeTrash("files/" + strTrashed)), "trashed now");
    ExpectTrashInfo(HomeTrash("info/" + arrRecords[0]), m_tree.Path("a/report.txt"));
}

// Declared ahead of its definition because RefusalCase's function pointer takes a TrashRefusals&.
class TrashRefusals;

struct RefusalCase {
    const char* m_pszCase;
    // Breaks the move of the listed file strPath; gives why it cannot where it cannot, else "".
    std::string (*m_fnBreak)(TrashRefusals& test, const std::string& strPath);
    int m_nCause;
};

// These using-declarations make the protected members public, so the capture-free lambdas in the
// cases can reach them through the test reference.
class TrashRefusals : public TrashTest, public testing::WithParamInterface<RefusalCase> {
public:
    using TrashTest::HomeTrash;
    using TrashTest::m_tree;
    // What a case holds until the end of the test.
    std::unique_ptr<ImmutableFile> m_pImmutable;
    std::unique_ptr<MountedTmpfs> m_pMounted;
};

// The identity is taken before the case breaks the move, so the listed identity can differ from
// the file found at move time. A non-empty reason skips the case.
TEST_P(TrashRefusals, LeaveTheFileWhereItIsAndNothingInTheTrash) {
    const std::string strPath = m_tree.AddFile("work/victim.log", 3);
    const FileIdentity listed = IdentityOf("work/victim.log");
    const std::string strSkip = GetParam().m_fnBreak(*this, strPath);
    if (!strSkip.empty()) {
        GTEST_SKIP() << strSkip;
    }

    EXPECT_EQ(TrashAsListed("work/victim.log", listed), GetParam().m_nCause);

    // The file must still be in place. Entries gives none for a missing or non-folder path, so
    // "files" made as a plain file also counts as empty.
    EXPECT_TRUE(Exists(strPath));
    EXPECT_EQ(Entries(HomeTrash("info")), std::vector<std::string>{});
    EXPECT_EQ(Entries(HomeTrash("files")), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Causes, TrashRefusals,
    testing::Values(RefusalCase{"ReplacedSinceTheSearch",
                                [](TrashRefusals& test, const std::string& strPath) {
                                    // Another file is created between the removal and the rewrite
                                    // to make it less likely that the freed inode is reused. A
                                    // reused inode would leave the identity unchanged.
                                    std::filesystem::remove(strPath);
                                    test.m_tree.AddFile("keep-inode-busy");
                                    WriteBytes(strPath, "new");
                                    return std::string();
                                },
                                FAILURE_NOT_AS_LISTED},
                    RefusalCase{"TrashFilesIsAFile",
                                [](TrashRefusals& test, const std::string&) {
                                    // A plain file where files/ should be makes the move fail with
                                    // ENOTDIR.
                                    WriteBytes(test.HomeTrash("files"), "");
                                    return std::string();
                                },
                                ENOTDIR},
                    RefusalCase{"RenameOutOfAnImmutableFolder",
                                [](TrashRefusals& test, const std::string& strPath) {
                                    // The folder, not the file: a flag set on the file would change
                                    // its identity.
                                    test.m_pImmutable = std::make_unique<ImmutableFile>(
                                        std::filesystem::path(strPath).parent_path());
                                    // Renaming a file out of an immutable folder fails with EPERM.
                                    return test.m_pImmutable->IsSet()
                                               ? std::string()
                                               : std::string("cannot make a folder immutable here");
                                },
                                EPERM},
                    RefusalCase{"RenameAcrossFileSystems",
                                [](TrashRefusals& test, const std::string&) {
                                    // Mounting a tmpfs over files/ makes the rename cross file
                                    // systems, giving EXDEV. A non-empty Failure() means the mount
                                    // could not be made and the case is skipped.
                                    test.m_pMounted = std::make_unique<MountedTmpfs>(test.HomeTrash("files"));
                                    return test.m_pMounted->Failure();
                                },
                                EXDEV}),
    CaseName());

struct VolumeCase {
    const char* m_pszCase;
    // Prepares the volume's top folder strTop.
    void (*m_fnPrepare)(const std::string& strTop);
    // The trash the file goes to below the top folder, UID standing for the user's id; null for none.
    const char* m_pszTrash;
};

class VolumeTrashes : public TrashTest, public testing::WithParamInterface<VolumeCase> {};

// Puts a tmpfs at tree/volume and checks that it really has another device before preparing its
// top. Either the file must stay put with FAILURE_NO_TRASH and nothing written through a link into
// "elsewhere", or it must land in the expected trash with a Path relative to the top.
TEST_P(VolumeTrashes, TakeTheFilesOfTheirVolumeWithThePathBelowItsTop) {
    const MountedTmpfs volume(m_tree.Path("volume"));
    if (!volume.Failure().empty()) {
        GTEST_SKIP() << "no second file system: " << volume.Failure();
    }
    const std::string strTop = m_tree.Path("volume");
    ASSERT_NE(DeviceOf(strTop), DeviceOf(m_tree.Root()));
    GetParam().m_fnPrepare(strTop);
    const std::string strPath = strTop + "/sub dir/old.log";
    WriteBytes(strPath, "old bytes");

    const int nCause = TrashAsListed("volume/sub dir/old.log");

    EXPECT_EQ(Entries(HomeTrash("files")), std::vector<std::string>{});
    if (GetParam().m_pszTrash == nullptr) {
        EXPECT_EQ(nCause, FAILURE_NO_TRASH);
        EXPECT_EQ(ReadBytes(strPath), "old bytes");
        EXPECT_EQ(Entries(strTop + "/elsewhere"), std::vector<std::string>{});
        return;
    }
    ASSERT_EQ(nCause, 0);
    // Replaces UID in the case's trash path with the effective user id, as the trash folders are
    // named.
    const std::string strTrash =
        strTop + "/" +
        std::regex_replace(GetParam().m_pszTrash, std::regex("UID"), std::to_string(geteuid()));
    EXPECT_EQ(Mode(strTrash), 0700u);
    EXPECT_FALSE(Exists(strPath));
    // The space in "sub dir" must be recorded as %20, with no leading slash.
    ExpectTrashInfo(strTrash + "/info/old.log.trashinfo", "sub%20dir/old.log");
    ASSERT_EQ(std::rename((strTrash + "/files/old.log").c_str(), strPath.c_str()), 0);
    EXPECT_EQ(ReadBytes(strPath), "old bytes");
}

// chmod follows mkdir because mkdir's mode is reduced by the umask, and the sticky bit must be set
// exactly.
void MakeFolder(const std::string& strPath, mode_t nMode) {
    ASSERT_EQ(mkdir(strPath.c_str(), nMode), 0) << strPath;
    ASSERT_EQ(chmod(strPath.c_str(), nMode), 0) << strPath;
}

// Traced rules: with no .Trash the file goes to .Trash-UID. A sticky .Trash gets a UID folder
// inside it. A .Trash without the sticky bit, or one that is a link, is passed over for
// .Trash-UID. A .Trash-UID that is a link, or that belongs to another user, gives no trash at all.
INSTANTIATE_TEST_SUITE_P(
    Tops, VolumeTrashes,
    testing::Values(
        VolumeCase{"NoSharedTrash", [](const std::string&) {}, ".Trash-UID"},
        VolumeCase{"SharedTrash", [](const std::string& strTop) { MakeFolder(strTop + "/.Trash", 01777); },
                   ".Trash/UID"},
        VolumeCase{"SharedTrashWithoutStickyBit",
                   [](const std::string& strTop) { MakeFolder(strTop + "/.Trash", 0777); }, ".Trash-UID"},
        VolumeCase{"SharedTrashIsALink",
                   [](const std::string& strTop) {
                       MakeFolder(strTop + "/shared", 01777);
                       std::filesystem::create_directory_symlink("shared", strTop + "/.Trash");
                   },
                   ".Trash-UID"},
        VolumeCase{"PrivateTrashIsALink",
                   [](const std::string& strTop) {
                       MakeFolder(strTop + "/elsewhere", 0700);
                       std::filesystem::create_directory_symlink("elsewhere", strTop + "/.Trash-" +
                                                                                  std::to_string(geteuid()));
                   },
                   nullptr},
        VolumeCase{"PrivateTrashOfAnotherUser",
                   [](const std::string& strTop) {
                       const std::string strTrash = strTop + "/.Trash-" + std::to_string(geteuid());
                       MakeFolder(strTrash, 0700);
                       ASSERT_EQ(chown(strTrash.c_str(), geteuid() + 1, getegid()), 0);
                   },
                   nullptr}),
    CaseName());

} // namespace
