/*
 * Sets the immutable inode flag on construction and clears it on destruction, but only if setting
 * succeeded.
 */
#include "ImmutableFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

ImmutableFile::ImmutableFile(std::string strPath) : m_strPath(std::move(strPath)) {
    m_bSet = SetFlag(true);
}

ImmutableFile::~ImmutableFile() {
    if (m_bSet) {
        SetFlag(false);
    }
}

bool ImmutableFile::SetFlag(bool bOn) const {
    const int fd = open(m_strPath.c_str(), O_RDONLY | O_CLOEXEC);
    int nFlags = 0;
    bool bDone = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &nFlags) == 0;
    // The flags are read first so only the immutable bit changes; a failed read leaves bDone false
    // and skips the set.
    nFlags = bOn ? (nFlags | FS_IMMUTABLE_FL) : (nFlags & ~FS_IMMUTABLE_FL);
    bDone = bDone && ioctl(fd, FS_IOC_SETFLAGS, &nFlags) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return bDone;
}
