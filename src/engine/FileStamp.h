#pragma once

#include "platform/FileTime.h"

#include <cstdint>
#include <string>

// The instant of a file time stamp in seconds since 1970-01-01 00:00:00 UTC, fractions dropped;
// 0 when the stamp falls in a local year before 1900 or cannot be converted.
std::int64_t FileStampSeconds(FileTime ftStamp);

// How a result row's date is written: the window's local "MM/dd/yy HH:mm:ss", or ISO 8601 local time
// with its offset, "2024-01-31T12:00:00+01:00".
enum class DateStyle { WINDOW, ISO };

// The date text of a result row; empty for a negative t.
std::string StampDateText(std::int64_t t, DateStyle nStyle = DateStyle::WINDOW);
