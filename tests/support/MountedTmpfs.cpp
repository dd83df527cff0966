/*
 * Creates the folder and mounts a 4 MB tmpfs on it, keeping strerror's text when mount fails. The
 * destructor lazily detaches the mount only when it succeeded.
 */
#include "MountedTmpfs.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>

MountedTmpfs::MountedTmpfs(std::string strFolder) : m_strFolder(std::move(strFolder)) {
    std::filesystem::create_directories(m_strFolder);
    if (mount("tmpfs", m_strFolder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0755") != 0) {
        m_strFailure = std::string("cannot mount a tmpfs (it needs root): ") + std::strerror(errno);
    }
}

MountedTmpfs::~MountedTmpfs() {
    if (m_strFailure.empty()) {
        umount2(m_strFolder.c_str(), MNT_DETACH);
    }
}
