#pragma once

#include "platform/FileIdentity.h"
#include "platform/FolderIdentity.h"

#include <optional>
#include <sys/stat.h>

// The identity of the entry a statx call described (asked with STATX_IDENTITY_MASK).
FileIdentity StatxIdentity(const struct statx& facts);

// The statx fields StatxIdentity reads.
inline constexpr unsigned STATX_IDENTITY_MASK = STATX_TYPE | STATX_INO | STATX_BTIME | STATX_CTIME;

// The identity of the folder statx finds at fd and pszName (nFlags as statx takes them); none when it finds
// no folder there.
std::optional<FolderIdentity> FolderIdentityAt(int fd, const char* pszName, int nFlags);
