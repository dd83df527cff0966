#include "engine/FileStamp.h"

#include "platform/LocalTime.h"

namespace {

constexpr std::int64_t TICKS_PER_SECOND = 10000000;
constexpr std::int64_t SECONDS_1601_TO_1970 = FILETIME_UNIX_EPOCH / TICKS_PER_SECOND;
// 1900-01-01 00:00:00 UTC plus a day: no time zone is a whole day away from UTC, so any later instant
// is in a local year from 1900 on without asking the C library.
constexpr std::int64_t SURELY_AFTER_1900 = -2208988800 + 86400;

} // namespace

std::int64_t FileStampSeconds(FileTime ftStamp) {
    const std::int64_t t = static_cast<std::int64_t>(ftStamp / TICKS_PER_SECOND) - SECONDS_1601_TO_1970;
    if (t >= SURELY_AFTER_1900) {
        return t;
    }
    const auto local = ToLocalDateTime(t);
    return (local && local->m_nYear >= 1900) ? t : 0;
}

std::string StampDateText(std::int64_t t, DateStyle nStyle) {
    if (t < 0) {
        return {};
    }
    if (nStyle == DateStyle::WINDOW) {
        return FormatLocalTime(t, "%m/%d/%y %H:%M:%S");
    }
    // strftime writes the offset as +hhmm; ISO 8601's extended form has a colon.
    std::string strText = FormatLocalTime(t, "%Y-%m-%dT%H:%M:%S%z");
    if (strText.size() > 2) {
        strText.insert(strText.size() - 2, 1, ':');
    }
    return strText;
}
