#pragma once

#include "platform/FileTime.h"

#include <cstdint>
#include <string>

// The instant of a file time stamp in seconds since 1970-01-01 00:00:00 UTC, fractions dropped;
// 0 when the stamp falls in a local year before 1900 or cannot be converted.
std::int64_t FileStampSeconds(FileTime ftStamp);

// The date text of a result row: local "MM/dd/yy HH:mm:ss"; empty for a negative t.
std::string StampDateText(std::int64_t t);
