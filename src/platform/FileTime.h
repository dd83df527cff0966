#pragma once

#include <cstdint>

// A file time stamp: 100-nanosecond intervals since 1601-01-01 00:00:00 UTC.
using FileTime = std::uint64_t;

// Number of 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
inline constexpr std::int64_t FILETIME_UNIX_EPOCH = 116444736000000000;

// The stamp of a Unix instant; instants before 1601 give 0.
FileTime FileTimeFromUnix(std::int64_t nSeconds, std::uint32_t nNanoseconds);
