/*
 * Builds file and folder identities from statx results: device, type bits, inode, birth time and
 * change time.
 */
#include "platform/StatxIdentity.h"

#include "platform/FileTime.h"

#include <fcntl.h>

FileIdentity StatxIdentity(const struct statx& facts) {
    const bool bHasBirth = (facts.stx_mask & STATX_BTIME) != 0;
    // The device number is the major shifted left 20 bits, or'ed with the minor; a birth time the
    // file system did not report becomes 0.
    return FileIdentity{(facts.stx_dev_major << 20) | facts.stx_dev_minor,
                        static_cast<std::uint32_t>(facts.stx_mode & S_IFMT), facts.stx_ino,
                        bHasBirth ? FileTimeFromUnix(facts.stx_btime.tv_sec, facts.stx_btime.tv_nsec) : 0,
                        FileTimeFromUnix(facts.stx_ctime.tv_sec, facts.stx_ctime.tv_nsec)};
}

std::optional<FolderIdentity> FolderIdentityAt(int fd, const char* pszName, int nFlags) {
    struct statx facts {};
    if (statx(fd, pszName, nFlags | AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_INO, &facts) != 0 ||
        !S_ISDIR(facts.stx_mode)) {
        return std::nullopt;
    }
    return FolderIdentity::Of(StatxIdentity(facts));
}
