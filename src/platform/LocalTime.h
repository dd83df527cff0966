#pragma once

#include "platform/LocalDateTime.h"

#include <cstdint>
#include <optional>
#include <string>

// Seconds since 1970-01-01 00:00:00 UTC of a local date and time, daylight saving decided by the C
// library (tm_isdst = -1); out-of-range fields roll over (hour 24 is 00:00:00 of the next day).
// Gives -1 where the library cannot convert, as mktime does.
std::int64_t MakeLocalSeconds(const LocalDateTime& local);

// The local calendar fields of instant t, or nothing when the C library cannot convert it.
std::optional<LocalDateTime> ToLocalDateTime(std::int64_t t);

// The local date and time of the present moment.
LocalDateTime CurrentLocalDateTime();

// Instant t as local time written by strftime with the given format (at most 127 characters);
// empty when the C library cannot convert it.
std::string FormatLocalTime(std::int64_t t, const char* pszFormat);
