#include "platform/LockedFile.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t READ_LIMIT = 64 * 1024;

int CauseOf(int nError) {
    switch (nError) {
    case 0:
        return FILE_CAUSE_NONE;
    case ENOENT:
        return FILE_CAUSE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
        return FILE_CAUSE_BAD_PATH;
    case EMFILE:
    case ENFILE:
        return FILE_CAUSE_TOO_MANY_OPEN;
    case EACCES:
    case EPERM:
    case EROFS:
        return FILE_CAUSE_ACCESS_DENIED;
    case EWOULDBLOCK:
        return FILE_CAUSE_SHARING;
    default:
        return FILE_CAUSE_OTHER;
    }
}

// An open file descriptor, closed at the end of its scope.
class Descriptor final {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

int LockCause(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0 ? FILE_CAUSE_NONE : CauseOf(errno);
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t nWritten = write(fd, bytes.data(), bytes.size());
        if (nWritten < 0 && errno != EINTR) {
            return CauseOf(errno);
        }
        bytes.remove_prefix(nWritten > 0 ? static_cast<std::size_t>(nWritten) : 0);
    }
    return fsync(fd) == 0 ? FILE_CAUSE_NONE : CauseOf(errno);
}

std::string FolderOf(const std::string& strPath) {
    const std::size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? std::string("./") : strPath.substr(0, nSlash + 1);
}

// The new files a save writes before renaming one over the file: this prefix and the six letters or digits
// mkostemp puts in place of the X's.
constexpr std::string_view TEMPORARY_PREFIX = ".vetusweep-";
constexpr std::string_view TEMPORARY_TEMPLATE = ".vetusweep-XXXXXX";
constexpr std::string_view TEMPORARY_LETTERS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsTemporaryName(std::string_view name) {
    return name.size() == TEMPORARY_TEMPLATE.size() && name.starts_with(TEMPORARY_PREFIX) &&
           name.find_first_not_of(TEMPORARY_LETTERS, TEMPORARY_PREFIX.size()) == std::string_view::npos;
}

// A save killed before its rename leaves its new file behind. The next save removes such files: only one
// program saves in this folder, and it holds no other file of that name.
void RemoveStaleTemporaries(const std::string& strFolder) {
    DIR* pFolder = opendir(strFolder.c_str());
    if (pFolder == nullptr) {
        return;
    }
    while (const dirent* pEntry = readdir(pFolder)) {
        struct stat status {};
        if (IsTemporaryName(pEntry->d_name) &&
            fstatat(dirfd(pFolder), pEntry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
            unlinkat(dirfd(pFolder), pEntry->d_name, 0);
        }
    }
    closedir(pFolder);
}

// Writes bytes to a new private file beside strPath and renames it over strPath.
int WriteAndRename(const std::string& strPath, std::string_view bytes) {
    const std::string strFolder = FolderOf(strPath);
    RemoveStaleTemporaries(strFolder);
    std::string strTemporary = strFolder + std::string(TEMPORARY_TEMPLATE);
    const Descriptor temporary(mkostemp(strTemporary.data(), O_CLOEXEC));
    if (temporary.Get() < 0) {
        return CauseOf(errno);
    }
    int nCause = WriteAll(temporary.Get(), bytes);
    if (nCause == FILE_CAUSE_NONE && rename(strTemporary.c_str(), strPath.c_str()) != 0) {
        nCause = CauseOf(errno);
    }
    if (nCause != FILE_CAUSE_NONE) {
        unlink(strTemporary.c_str());
        return nCause;
    }
    // The rename itself reaches the disk with the folder.
    const Descriptor folder(open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) {
        fsync(folder.Get());
    }
    return FILE_CAUSE_NONE;
}

} // namespace

int ReadLockedFile(const std::string& strPath, std::string& strBytes) {
    strBytes.clear();
    // Without O_NONBLOCK a FIFO there would hold the open until some writer came.
    const Descriptor file(open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        return CauseOf(errno);
    }
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) {
        return CauseOf(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return FILE_CAUSE_NONE;
    }
    if (const int nCause = LockCause(file.Get()); nCause != FILE_CAUSE_NONE) {
        return nCause;
    }
    strBytes.resize(READ_LIMIT);
    std::size_t nFilled = 0;
    for (ssize_t nRead;
         nFilled < READ_LIMIT && (nRead = read(file.Get(), &strBytes[nFilled], READ_LIMIT - nFilled)) != 0;) {
        if (nRead < 0 && errno != EINTR) {
            return CauseOf(errno);
        }
        nFilled += nRead > 0 ? static_cast<std::size_t>(nRead) : 0;
    }
    strBytes.resize(nFilled);
    return FILE_CAUSE_NONE;
}

int ReplaceLockedFile(const std::string& strPath, std::string_view bytes) {
    // Opening the old file for writing both checks that it may be written and holds it against other
    // openers until it is replaced.
    const Descriptor old(open(strPath.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    if (old.Get() < 0 && errno != ENOENT) {
        return CauseOf(errno);
    }
    if (old.Get() >= 0) {
        if (const int nCause = LockCause(old.Get()); nCause != FILE_CAUSE_NONE) {
            return nCause;
        }
    }
    return WriteAndRename(strPath, bytes);
}
