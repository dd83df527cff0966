#include "platform/DirectoryListing.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace {

// Large enough that a folder of a few hundred entries is read in one system call.
constexpr std::size_t LISTING_BUFFER_SIZE = 32 * 1024;
constexpr int OPEN_FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;
constexpr unsigned STATUS_MASK = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_BTIME | STATX_INO;

DirectoryListing::Hint HintOf(unsigned char nType) {
    switch (nType) {
    case DT_DIR:
        return DirectoryListing::HINT_FOLDER;
    case DT_LNK:
        return DirectoryListing::HINT_LINK;
    case DT_UNKNOWN:
        return DirectoryListing::HINT_UNKNOWN;
    default:
        return DirectoryListing::HINT_OTHER;
    }
}

FileTime StampOf(const struct statx_timestamp& stamp) { return FileTimeFromUnix(stamp.tv_sec, stamp.tv_nsec); }

EntryStatus::Kind KindOf(std::uint16_t nMode) {
    if (S_ISDIR(nMode)) {
        return EntryStatus::KIND_FOLDER;
    }
    return S_ISLNK(nMode) ? EntryStatus::KIND_LINK : EntryStatus::KIND_FILE;
}

} // namespace

DirectoryListing::DirectoryListing(int fd) : m_fd(fd) {}

DirectoryListing::DirectoryListing(DirectoryListing&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_pBuffer(std::move(other.m_pBuffer)),
      m_nFilled(std::exchange(other.m_nFilled, 0)), m_nOffset(std::exchange(other.m_nOffset, 0)) {}

DirectoryListing& DirectoryListing::operator=(DirectoryListing&& other) noexcept {
    if (this != &other) {
        DirectoryListing closing(std::move(*this));
        m_fd = std::exchange(other.m_fd, -1);
        m_pBuffer = std::move(other.m_pBuffer);
        m_nFilled = std::exchange(other.m_nFilled, 0);
        m_nOffset = std::exchange(other.m_nOffset, 0);
    }
    return *this;
}

DirectoryListing::~DirectoryListing() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

DirectoryListing DirectoryListing::OpenPath(const std::string& strPath) {
    return DirectoryListing(open(strPath.c_str(), OPEN_FOLDER_FLAGS));
}

DirectoryListing DirectoryListing::OpenChild(const char* pszName) const {
    return DirectoryListing(openat(m_fd, pszName, OPEN_FOLDER_FLAGS));
}

bool DirectoryListing::ReadIdentity(FileIdentity& identity) const {
    struct stat status {};
    if (fstat(m_fd, &status) != 0) {
        return false;
    }
    identity = FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    return true;
}

bool DirectoryListing::Next(Entry& entry) {
    if (m_nOffset >= m_nFilled) {
        if (!m_pBuffer) {
            m_pBuffer = std::make_unique<std::byte[]>(LISTING_BUFFER_SIZE);
        }
        const long nRead = syscall(SYS_getdents64, m_fd, m_pBuffer.get(), LISTING_BUFFER_SIZE);
        if (nRead <= 0) {
            return false;
        }
        m_nFilled = static_cast<std::size_t>(nRead);
        m_nOffset = 0;
    }
    // The C library's dirent64 has the layout of the kernel's records.
    const auto* pRecord = reinterpret_cast<const struct dirent64*>(m_pBuffer.get() + m_nOffset);
    m_nOffset += pRecord->d_reclen;
    entry.m_name = std::string_view(pRecord->d_name);
    entry.m_nHint = HintOf(pRecord->d_type);
    return true;
}

bool DirectoryListing::ReadStatus(const char* pszName, bool bFollowLink, EntryStatus& status) const {
    struct statx facts {};
    const int nFlags = AT_STATX_SYNC_AS_STAT | (bFollowLink ? 0 : AT_SYMLINK_NOFOLLOW);
    if (statx(m_fd, pszName, nFlags, STATUS_MASK, &facts) != 0) {
        return false;
    }
    status.m_nKind = KindOf(facts.stx_mode);
    status.m_nSize = facts.stx_size;
    status.m_ftWritten = StampOf(facts.stx_mtime);
    status.m_ftAccessed = StampOf(facts.stx_atime);
    const bool bHasBirth =
        (facts.stx_mask & STATX_BTIME) != 0 && (facts.stx_btime.tv_sec != 0 || facts.stx_btime.tv_nsec != 0);
    status.m_ftCreated = bHasBirth ? StampOf(facts.stx_btime) : status.m_ftWritten;
    status.m_identity = FileIdentity{makedev(facts.stx_dev_major, facts.stx_dev_minor), facts.stx_ino};
    return true;
}
