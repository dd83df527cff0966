#pragma once

#include <cstdint>

// Which file a directory entry named when it was examined: the device and inode pair stays the same
// while the file exists, whatever its name, so a later operation can tell a replaced file apart.
struct FileIdentity {
    std::uint64_t m_nDevice = 0;
    std::uint64_t m_nInode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
