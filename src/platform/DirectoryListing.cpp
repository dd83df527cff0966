/*
 * Lists one folder through its own descriptor with raw getdents64 calls, keeping the record bytes
 * and pointing each entry's name into them. Other folders are opened by path, relative to a
 * listing's descriptor, as a duplicate of it or under openat2 limits, and every open passes
 * through TakeDescriptor, which records its error. ReadStatus reads entry facts with statx
 * relative to that same descriptor.
 */
#include "platform/DirectoryListing.h"

#include "platform/StatxIdentity.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

// O_CLOEXEC keeps these descriptors out of programs the process starts.
constexpr int OPEN_FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;
constexpr unsigned STATUS_MASK = STATX_IDENTITY_MASK | STATX_SIZE | STATX_MTIME | STATX_ATIME;

DirectoryListing::Hint HintOf(unsigned char nType) {
    switch (nType) {
    case DT_DIR:
        return DirectoryListing::HINT_FOLDER;
    case DT_LNK:
        return DirectoryListing::HINT_LINK;
    // DT_UNKNOWN comes from file systems that leave the type out; only a status call can tell
    // then.
    case DT_UNKNOWN:
        return DirectoryListing::HINT_UNKNOWN;
    default:
        return DirectoryListing::HINT_OTHER;
    }
}

FileTime StampOf(const struct statx_timestamp& stamp) {
    return FileTimeFromUnix(stamp.tv_sec, stamp.tv_nsec);
}

EntryStatus::Kind KindOf(std::uint16_t nMode) {
    if (S_ISDIR(nMode)) {
        return EntryStatus::KIND_FOLDER;
    }
    return S_ISLNK(nMode) ? EntryStatus::KIND_LINK : EntryStatus::KIND_FILE;
}

} // namespace

DirectoryListing::DirectoryListing(DirectoryListing&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_nError(other.m_nError), m_arrBytes(std::move(other.m_arrBytes)),
      m_arrEntries(std::move(other.m_arrEntries)) {}

DirectoryListing::~DirectoryListing() {
    Close();
}

bool DirectoryListing::OpenPath(const std::string& strPath) {
    return TakeDescriptor(open(strPath.c_str(), OPEN_FOLDER_FLAGS));
}

bool DirectoryListing::OpenChild(const DirectoryListing& parent, const char* pszName, bool bFollowLink) {
    // Without bFollowLink, O_NOFOLLOW makes the open fail when pszName is a link.
    return TakeDescriptor(openat(parent.m_fd, pszName, OPEN_FOLDER_FLAGS | (bFollowLink ? 0 : O_NOFOLLOW)));
}

bool DirectoryListing::OpenDuplicate(const DirectoryListing& other) {
    return TakeDescriptor(fcntl(other.m_fd, F_DUPFD_CLOEXEC, 0));
}

bool DirectoryListing::OpenBeneath(const DirectoryListing& base, const char* pszPath, bool bSameFileSystem) {
    open_how how{};
    how.flags = OPEN_FOLDER_FLAGS;
    // openat2 refuses the open when the path climbs out of base, is absolute, passes any link or,
    // with RESOLVE_NO_XDEV, crosses a mount.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | (bSameFileSystem ? RESOLVE_NO_XDEV : 0);
    return TakeDescriptor(static_cast<int>(syscall(SYS_openat2, base.m_fd, pszPath, &how, sizeof how)));
}

bool DirectoryListing::TakeDescriptor(int fd) {
    // errno is saved before Close, whose close call could change it.
    m_nError = fd < 0 ? errno : 0;
    Close();
    m_fd = fd;
    return fd >= 0;
}

void DirectoryListing::Close() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

std::optional<FolderIdentity> DirectoryListing::ReadIdentity() const {
    return FolderIdentityAt(m_fd, "", AT_EMPTY_PATH);
}

bool DirectoryListing::ReadEntries(std::vector<std::byte>& scratch) {
    std::size_t nUsed = 0;
    for (;;) {
        if (scratch.size() < nUsed + BUFFER_SIZE) {
            // The buffer at least doubles so each call has BUFFER_SIZE free past the kept bytes:
            // empty becomes 32768; after a 30000-byte read, max(65536, 62768) = 65536.
            scratch.resize(std::max(2 * scratch.size(), nUsed + BUFFER_SIZE));
        }
        const long nRead = syscall(SYS_getdents64, m_fd, scratch.data() + nUsed, BUFFER_SIZE);
        // 0 marks the folder's end; a negative result stops with errno kept, and the bytes read so
        // far are still parsed.
        if (nRead <= 0) {
            m_nError = nRead < 0 ? errno : 0;
            break;
        }
        nUsed += static_cast<std::size_t>(nRead);
    }
    // A deep walk keeps the listings of every folder on its path: each keeps what it holds, no more.
    m_arrBytes.assign(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(nUsed));
    // Shrinks only when the kept capacity exceeds twice the bytes plus one buffer.
    if (m_arrBytes.capacity() > 2 * nUsed + BUFFER_SIZE) {
        m_arrBytes.shrink_to_fit();
    }
    // Parsing comes after the copy and any shrink, since both can move the bytes the names point
    // into.
    ParseEntries();
    return m_nError == 0;
}

void DirectoryListing::ReadThrough(std::vector<std::byte>& scratch, const std::atomic<bool>& bStop) const {
    scratch.resize(std::max(scratch.size(), BUFFER_SIZE));
    // Each call reads into the front of scratch and discards it; only the descriptor's read
    // position advances.
    while (!bStop.load(std::memory_order_relaxed) &&
           syscall(SYS_getdents64, m_fd, scratch.data(), BUFFER_SIZE) > 0) {
    }
}

void DirectoryListing::ParseEntries() {
    m_arrEntries.clear();
    for (std::size_t nOffset = 0; nOffset < m_arrBytes.size();) {
        // The C library's dirent64 has the layout of the kernel's records.
        const auto* pRecord = reinterpret_cast<const struct dirent64*>(m_arrBytes.data() + nOffset);
        m_arrEntries.push_back(Entry{std::string_view(pRecord->d_name), HintOf(pRecord->d_type)});
        // Records vary in length; d_reclen steps to the next one.
        nOffset += pRecord->d_reclen;
    }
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
    // Birth time is used only when the kernel reports it and it is nonzero; otherwise created
    // falls back to the written time.
    const bool bHasBirth =
        (facts.stx_mask & STATX_BTIME) != 0 && (facts.stx_btime.tv_sec != 0 || facts.stx_btime.tv_nsec != 0);
    status.m_ftCreated = bHasBirth ? StampOf(facts.stx_btime) : status.m_ftWritten;
    status.m_identity = StatxIdentity(facts);
    return true;
}
