/*
 * Converts between local calendar fields and seconds since the epoch through mktime, localtime_r
 * and strftime, shifting the year by 1900 and the month by 1 each way.
 */
#include "platform/LocalTime.h"

#include <ctime>

std::int64_t MakeLocalSeconds(const LocalDateTime& local) {
    std::tm fields{};
    fields.tm_year = local.m_nYear - 1900;
    fields.tm_mon = local.m_nMonth - 1;
    fields.tm_mday = local.m_nDay;
    fields.tm_hour = local.m_nHour;
    fields.tm_min = local.m_nMinute;
    fields.tm_sec = local.m_nSecond;
    // -1 leaves daylight saving to mktime, so the offset in force on that date is used.
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields));
}

std::optional<LocalDateTime> ToLocalDateTime(std::int64_t t) {
    const std::time_t instant = static_cast<std::time_t>(t);
    std::tm fields{};
    if (localtime_r(&instant, &fields) == nullptr) {
        return std::nullopt;
    }
    return LocalDateTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                         fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

LocalDateTime CurrentLocalDateTime() {
    // A failed conversion gives the default fields, 1970-01-01 00:00:00.
    return ToLocalDateTime(static_cast<std::int64_t>(std::time(nullptr))).value_or(LocalDateTime{});
}

std::string FormatLocalTime(std::int64_t t, const char* pszFormat) {
    const std::time_t instant = static_cast<std::time_t>(t);
    std::tm fields{};
    if (localtime_r(&instant, &fields) == nullptr) {
        return {};
    }
    char szText[128];
    const std::size_t nLength = std::strftime(szText, sizeof szText, pszFormat, &fields);
    // strftime gives 0 when the text and its terminator exceed 128 bytes, so the result is then
    // empty.
    return std::string(szText, nLength);
}
