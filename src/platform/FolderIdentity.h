#pragma once

#include "platform/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// A folder as the walk and the deletion tell folders apart: device and inode only, since a folder's
// change time moves whenever an entry in it is added or removed.
struct FolderIdentity {
    std::uint32_t m_nDevice = 0;
    std::uint64_t m_nInode = 0;

    static FolderIdentity Of(const FileIdentity& identity) { return {identity.m_nDevice, identity.m_nInode}; }

    friend bool operator==(const FolderIdentity&, const FolderIdentity&) = default;
};

template <> struct std::hash<FolderIdentity> {
    std::size_t operator()(const FolderIdentity& identity) const noexcept {
        return std::hash<std::uint64_t>()(identity.m_nInode * 0x9E3779B97F4A7C15ULL ^ identity.m_nDevice);
    }
};
