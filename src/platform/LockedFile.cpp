#include "platform/LockedFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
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

// The names of the new files a save writes before renaming one over the file: the prefix and six letters.
constexpr std::string_view TEMPORARY_PREFIX = ".vetusweep-";
constexpr std::size_t TEMPORARY_LETTERS = 6;
constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Tries before a name free of others is given up.
constexpr int NAME_TRIES = 100;

bool IsTemporaryName(std::string_view name) {
    return name.size() == TEMPORARY_PREFIX.size() + TEMPORARY_LETTERS && name.starts_with(TEMPORARY_PREFIX) &&
           name.find_first_not_of(LETTERS, TEMPORARY_PREFIX.size()) == std::string_view::npos;
}

std::string TemporaryName() {
    static std::mt19937 s_random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> letter(0, LETTERS.size() - 1);
    std::string strName(TEMPORARY_PREFIX);
    for (std::size_t i = 0; i < TEMPORARY_LETTERS; ++i) {
        strName += LETTERS[letter(s_random)];
    }
    return strName;
}

// A save killed between naming its new file and renaming it leaves that file; where the file system has no
// unnamed files, one killed while writing does too. The next save removes them: only one program saves in
// this folder, and it holds no other such file.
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

// A new private file of strFolder that has no name yet, so that a kill while it is written leaves nothing;
// -1 with errno where that fails.
int OpenUnnamed(const std::string& strFolder) {
    return open(strFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

// Gives the unnamed file fd a free temporary name in strFolder, returned in strName.
int NameUnnamed(int fd, const std::string& strFolder, std::string& strName) {
    // Naming an unnamed file through its descriptor alone (AT_EMPTY_PATH) takes a privilege; its /proc
    // link does not.
    const std::string strLink = "/proc/self/fd/" + std::to_string(fd);
    for (int nTry = 0; nTry < NAME_TRIES; ++nTry) {
        strName = strFolder + TemporaryName();
        if (linkat(AT_FDCWD, strLink.c_str(), AT_FDCWD, strName.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return FILE_CAUSE_NONE;
        }
        if (errno != EEXIST) {
            return CauseOf(errno);
        }
    }
    return FILE_CAUSE_OTHER;
}

// A new private file of strFolder, named at once, where unnamed files cannot be made.
int OpenNamed(const std::string& strFolder, std::string& strName) {
    for (int nTry = 0; nTry < NAME_TRIES; ++nTry) {
        strName = strFolder + TemporaryName();
        const int fd = open(strName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Writes bytes to a new private file of strFolder and names it strTemporary; a failure leaves no file.
int WriteTemporary(const std::string& strFolder, std::string_view bytes, std::string& strTemporary) {
    const Descriptor unnamed(OpenUnnamed(strFolder));
    if (unnamed.Get() >= 0) {
        const int nCause = WriteAll(unnamed.Get(), bytes);
        return nCause != FILE_CAUSE_NONE ? nCause : NameUnnamed(unnamed.Get(), strFolder, strTemporary);
    }
    // File systems without unnamed files refuse them with one of these.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return CauseOf(errno);
    }
    const Descriptor named(OpenNamed(strFolder, strTemporary));
    if (named.Get() < 0) {
        return CauseOf(errno);
    }
    const int nCause = WriteAll(named.Get(), bytes);
    if (nCause != FILE_CAUSE_NONE) {
        unlink(strTemporary.c_str());
    }
    return nCause;
}

// Writes bytes to a new private file beside strPath and renames it over strPath.
int WriteAndRename(const std::string& strPath, std::string_view bytes) {
    const std::string strFolder = FolderOf(strPath);
    RemoveStaleTemporaries(strFolder);
    std::string strTemporary;
    if (const int nCause = WriteTemporary(strFolder, bytes, strTemporary); nCause != FILE_CAUSE_NONE) {
        return nCause;
    }
    if (rename(strTemporary.c_str(), strPath.c_str()) != 0) {
        const int nCause = CauseOf(errno);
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
