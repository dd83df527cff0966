/*
 * Opens a freedesktop.org trash and keeps its files/ and info/ folders as descriptors. OpenHome
 * and OpenOnVolume find the trash folder, then OpenParts opens both subfolders, reads the trash's
 * device and closes the trash descriptor. The resulting TrashFolder owns the two descriptors and
 * closes them when destroyed.
 */
#include "platform/TrashFolder.h"

#include "platform/PrivateFolders.h"
#include "platform/StatxIdentity.h"
#include "platform/XdgFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int FOLDER_OPEN_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW;

// Opens the folder pszName of fdParent, made private to the user when missing; -1 with nCause set when it
// cannot be, or is a link or no folder.
int OpenPrivateFolder(int fdParent, const char* pszName, int& nCause) {
    // EEXIST is accepted, and the open that follows checks the existing entry, failing for a link
    // or a non-folder.
    if (mkdirat(fdParent, pszName, S_IRWXU) != 0 && errno != EEXIST) {
        nCause = errno;
        return -1;
    }
    const int fd = openat(fdParent, pszName, FOLDER_OPEN_FLAGS);
    // O_NOFOLLOW makes a link fail with ELOOP, which is reported as ENOTDIR.
    nCause = fd >= 0 ? 0 : errno == ELOOP ? ENOTDIR : errno;
    return fd;
}

// As OpenPrivateFolder, but only a folder the user owns: others may have made the name first.
int OpenOwnFolder(int fdParent, const char* pszName) {
    int nCause = 0;
    const int fd = OpenPrivateFolder(fdParent, pszName, nCause);
    struct stat status {};
    // A folder that exists but belongs to another user is closed and refused, and no cause is
    // passed on.
    if (fd >= 0 && (fstat(fd, &status) != 0 || status.st_uid != geteuid())) {
        close(fd);
        return -1;
    }
    return fd;
}

// $top/.Trash/$uid, used only when .Trash is a real folder with the sticky bit, so that no user can
// remove or replace another's folder in it.
int OpenSharedTrash(int fdTop, const std::string& strUid) {
    struct stat status {};
    // fstatat without following links checks that .Trash itself is a folder, not a link to one,
    // before it is opened.
    if (fstatat(fdTop, ".Trash", &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode) ||
        (status.st_mode & S_ISVTX) == 0) {
        return -1;
    }
    const int fdShared = openat(fdTop, ".Trash", FOLDER_OPEN_FLAGS);
    if (fdShared < 0) {
        return -1;
    }
    const int fd = OpenOwnFolder(fdShared, strUid.c_str());
    close(fdShared);
    return fd;
}

} // namespace

std::unique_ptr<TrashFolder> TrashFolder::OpenHome(const std::string& strTrash, int& nCause) {
    nCause = MakePrivateFolders(strTrash);
    if (nCause != 0) {
        return nullptr;
    }
    const int fdTrash = open(strTrash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdTrash < 0) {
        nCause = errno;
        return nullptr;
    }
    return OpenParts(fdTrash, "", nCause);
}

std::unique_ptr<TrashFolder> TrashFolder::OpenOnVolume(const std::string& strTop) {
    const int fdTop = open(strTop.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdTop < 0) {
        return nullptr;
    }
    const std::string strUid = std::to_string(geteuid());
    // The shared .Trash/$uid is tried first; $top/.Trash-$uid is made or opened only when that
    // cannot be used.
    int fdTrash = OpenSharedTrash(fdTop, strUid);
    if (fdTrash < 0) {
        fdTrash = OpenOwnFolder(fdTop, (".Trash-" + strUid).c_str());
    }
    close(fdTop);
    int nCause = 0;
    // strTop gets a trailing slash, so InfoPath strips the top folder and the separator after it.
    return fdTrash >= 0 ? OpenParts(fdTrash, FolderWithSlash(strTop), nCause) : nullptr;
}

std::unique_ptr<TrashFolder> TrashFolder::OpenParts(int fdTrash, const std::string& strTop, int& nCause) {
    const int fdFiles = OpenPrivateFolder(fdTrash, "files", nCause);
    const int fdInfo = fdFiles >= 0 ? OpenPrivateFolder(fdTrash, "info", nCause) : -1;
    // AT_EMPTY_PATH makes statx describe fdTrash itself; files must share its device to be renamed
    // in.
    const auto device = FolderIdentityAt(fdTrash, "", AT_EMPTY_PATH);
    close(fdTrash);
    // A failed subfolder or a missing device closes whatever was opened and leaves a cause,
    // ENOTDIR when none was set.
    if (fdInfo < 0 || !device) {
        nCause = nCause != 0 ? nCause : ENOTDIR;
        if (fdFiles >= 0) {
            close(fdFiles);
        }
        if (fdInfo >= 0) {
            close(fdInfo);
        }
        return nullptr;
    }
    return std::unique_ptr<TrashFolder>(new TrashFolder(fdFiles, fdInfo, device->m_nDevice, strTop));
}

TrashFolder::TrashFolder(int fdFiles, int fdInfo, std::uint32_t nDevice, std::string strTop)
    : m_fdFiles(fdFiles), m_fdInfo(fdInfo), m_nDevice(nDevice), m_strTop(std::move(strTop)) {}

TrashFolder::~TrashFolder() {
    close(m_fdFiles);
    close(m_fdInfo);
}

std::string TrashFolder::InfoPath(const std::string& strFullPath) const {
    // With top /media/usb/, /media/usb/a/b.txt gives a/b.txt; a path outside the top, or any path
    // in the home trash, is returned whole.
    return !m_strTop.empty() && strFullPath.starts_with(m_strTop) ? strFullPath.substr(m_strTop.size())
                                                                  : strFullPath;
}
