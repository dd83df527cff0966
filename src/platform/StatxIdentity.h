#pragma once

#include "app/FileIdentity.h"

#include <sys/stat.h>

// The identity of the entry a statx call described (asked with STATX_IDENTITY_MASK).
FileIdentity StatxIdentity(const struct statx& facts);

// The statx fields StatxIdentity reads.
inline constexpr unsigned STATX_IDENTITY_MASK = STATX_TYPE | STATX_INO | STATX_BTIME | STATX_CTIME;
