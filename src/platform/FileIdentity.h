#pragma once

#include <cstdint>

// Which file a directory entry named when it was examined. Device and inode alone can name a new file
// once the old one is gone, since file systems hand freed inodes out again: the kind of entry, its birth
// time and its change time tell such a successor apart, the change time also where no birth time is kept.
struct FileIdentity {
    // The device's major number in the high 12 bits, its minor number in the low 20, as the kernel keeps
    // them.
    std::uint32_t m_nDevice = 0;
    // The kind of entry (the file-type bits of its mode).
    std::uint32_t m_nKind = 0;
    std::uint64_t m_nInode = 0;
    // Birth time in 100-nanosecond units since 1601; 0 where the file system keeps none.
    std::uint64_t m_nBirth = 0;
    // Inode change time in the same unit: any later write, rename, link or attribute change moves it.
    std::uint64_t m_nChange = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
