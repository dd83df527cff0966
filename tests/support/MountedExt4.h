#pragma once

#include "TempTree.h"

#include <string>

// A small ext4 file system in an image file below a temporary tree, mounted through a loop device while
// it lasts. Its 128-byte inodes keep no birth time and stamp whole seconds. Mounting needs root and
// mkfs.ext4; Failure says why it is not mounted.
class MountedExt4 final {
public:
    // Makes strFolder.img (nMegabytes large) and mounts it on strFolder, both below tree.
    MountedExt4(const TempTree& tree, const std::string& strFolder, int nMegabytes = 16);
    MountedExt4(const MountedExt4&) = delete;
    MountedExt4& operator=(const MountedExt4&) = delete;
    ~MountedExt4();

    // Unmounts it and mounts it again: nothing of it is left in memory, so the next reads go to the image.
    bool Remount();

    // Why it is not mounted; empty when it is.
    const std::string& Failure() const { return m_strFailure; }

private:
    std::string m_strImage;
    std::string m_strFolder;
    std::string m_strFailure;
};
