#pragma once

#include <string>
#include <string_view>

// Small files opened by one process at a time: each open holds an exclusive lock, so a second opener
// fails with cause FILE_CAUSE_SHARING. Failures are given as these cause numbers, the ones users are
// shown.
inline constexpr int FILE_CAUSE_NONE = 0;
inline constexpr int FILE_CAUSE_OTHER = 1;
inline constexpr int FILE_CAUSE_NOT_FOUND = 2;
inline constexpr int FILE_CAUSE_BAD_PATH = 3;
inline constexpr int FILE_CAUSE_TOO_MANY_OPEN = 4;
inline constexpr int FILE_CAUSE_ACCESS_DENIED = 5;
inline constexpr int FILE_CAUSE_SHARING = 11;

// Reads the file (at most its first 64 KiB, more than any such file holds) into strBytes. Something that
// is not a regular file (a FIFO, a folder) is never waited on: it reads as no bytes.
int ReadLockedFile(const std::string& strPath, std::string& strBytes);

// Replaces the file with bytes, or leaves it as it was: the bytes go to a new file of the same folder,
// readable by its owner only, which is flushed to disk and renamed over the old one; new files an earlier
// save was killed before renaming are removed first. An old file that may not be written counts as access
// denied.
int ReplaceLockedFile(const std::string& strPath, std::string_view bytes);
