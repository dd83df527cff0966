#pragma once

#include "platform/LocalDateTime.h"

#include <optional>
#include <string_view>

// Reads a date text as the engine writes it, "MM/dd/yy HH:mm:ss", back into its calendar fields. Also
// read: a four-digit year, one-digit month, day and hour, no seconds, no time at all (midnight), blanks
// around. A two-digit year 00-68 is in the 2000s, 69-99 in the 1900s. Nothing for any other text or for
// a field out of its range (31 April, hour 24).
std::optional<LocalDateTime> ParseDateText(std::string_view text);
// Whether the fields name a day of the calendar in year nMinYear or later, and a time of that day.
bool IsValidDateTime(const LocalDateTime& date, int nMinYear);
