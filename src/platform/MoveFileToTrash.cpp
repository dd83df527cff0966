#include "platform/MoveFileToTrash.h"

#include "platform/TrashInfo.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <stdio.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view INFO_SUFFIX = ".trashinfo";
// Names tried before giving up with EEXIST.
constexpr int MAX_ATTEMPTS = 10000;

// The name in the trash at attempt nAttempt: the file's own, then "name.2", "name.3"... shortened where
// the .trashinfo name would pass the longest name a folder takes.
std::string TrashName(const std::string& strName, int nAttempt) {
    // Appended rather than concatenated: GCC 12 sees a false overlap in "." + std::to_string(n).
    std::string strCounter;
    if (nAttempt != 1) {
        strCounter.append(1, '.').append(std::to_string(nAttempt));
    }
    const std::size_t nRoom = NAME_MAX - INFO_SUFFIX.size() - strCounter.size();
    return strName.substr(0, nRoom) + strCounter;
}

// Gives 0 once all of strText is written, else an errno value.
int WriteAll(int fd, const std::string& strText) {
    for (std::size_t nDone = 0; nDone < strText.size();) {
        const ssize_t nWritten = write(fd, strText.data() + nDone, strText.size() - nDone);
        if (nWritten > 0) {
            nDone += static_cast<std::size_t>(nWritten);
        } else if (nWritten == 0) {
            return EIO;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Creates the .trashinfo file strInfoName, failing with EEXIST when the name is taken.
int WriteInfo(int fdInfo, const std::string& strInfoName, const std::string& strText) {
    const int fd = openat(fdInfo, strInfoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return errno;
    }
    const int nWriteCause = WriteAll(fd, strText);
    const int nCloseCause = close(fd) == 0 ? 0 : errno;
    const int nCause = nWriteCause != 0 ? nWriteCause : nCloseCause;
    if (nCause != 0) {
        unlinkat(fdInfo, strInfoName.c_str(), 0);
    }
    return nCause;
}

// Renames without replacing an entry of the new name: files/ may hold a file whose .trashinfo is gone.
int RenameWithoutReplacing(int fdFrom, const std::string& strFrom, int fdTo, const std::string& strTo) {
    if (renameat2(fdFrom, strFrom.c_str(), fdTo, strTo.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL) {
        return errno;
    }
    // The file system cannot refuse to replace: look first.
    struct stat status {};
    if (fstatat(fdTo, strTo.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        return EEXIST;
    }
    return renameat(fdFrom, strFrom.c_str(), fdTo, strTo.c_str()) == 0 ? 0 : errno;
}

} // namespace

int MoveFileToTrash(int fdFolder, const std::string& strName, const std::string& strInfoPath,
                    const TrashFolder& trash) {
    const std::string strText = TrashInfoText(strInfoPath, static_cast<std::int64_t>(std::time(nullptr)));
    for (int nAttempt = 1; nAttempt <= MAX_ATTEMPTS; ++nAttempt) {
        const std::string strTrashName = TrashName(strName, nAttempt);
        const std::string strInfoName = strTrashName + std::string(INFO_SUFFIX);
        int nCause = WriteInfo(trash.InfoFd(), strInfoName, strText);
        if (nCause == 0) {
            nCause = RenameWithoutReplacing(fdFolder, strName, trash.FilesFd(), strTrashName);
            if (nCause != 0) {
                unlinkat(trash.InfoFd(), strInfoName.c_str(), 0);
            }
        }
        if (nCause != EEXIST) {
            return nCause;
        }
    }
    return EEXIST;
}
