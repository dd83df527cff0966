/*
 * Parses date texts with a small cursor parser: each Take helper consumes a prefix of the
 * string_view and returns false when it does not match. ParseDateText takes optional blanks and a
 * month/day/year date. After at least one blank it takes an optional H:mm or H:mm:ss time, then
 * trailing blanks, and finally checks every field against the calendar.
 */
#include "engine/DateText.h"

namespace {

// As strptime reads "%y": every date text the engine writes (1970 on) reads back as its own year.
constexpr int LAST_YEAR_OF_2000S = 68;
// Four-digit years below this are refused: 0099 is no way to write a year.
constexpr int MIN_YEAR = 100;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void TakeBlanks(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// Takes a run of nMinDigits to nMaxDigits digits; false, with text as it was, for a shorter or longer run.
bool TakeField(std::string_view& text, std::size_t nMinDigits, std::size_t nMaxDigits, int& nValue,
               std::size_t& nDigits) {
    nDigits = 0;
    // Counting the whole digit run first means "123" in a two-digit field is refused rather than
    // read as "12" followed by "3".
    while (nDigits < text.size() && IsDigit(text[nDigits])) {
        ++nDigits;
    }
    if (nDigits < nMinDigits || nDigits > nMaxDigits) {
        return false;
    }
    nValue = 0;
    for (std::size_t i = 0; i < nDigits; ++i) {
        nValue = nValue * 10 + (text[i] - '0');
    }
    text.remove_prefix(nDigits);
    return true;
}

bool TakeField(std::string_view& text, std::size_t nMinDigits, std::size_t nMaxDigits, int& nValue) {
    std::size_t nDigits = 0;
    return TakeField(text, nMinDigits, nMaxDigits, nValue, nDigits);
}

bool TakeDate(std::string_view& text, LocalDateTime& date) {
    std::size_t nYearDigits = 0;
    if (!TakeField(text, 1, 2, date.m_nMonth) || !TakeChar(text, '/') ||
        !TakeField(text, 1, 2, date.m_nDay) || !TakeChar(text, '/') ||
        !TakeField(text, 2, 4, date.m_nYear, nYearDigits) || nYearDigits == 3) {
        return false;
    }
    if (nYearDigits == 2) {
        // Example: 68 becomes 2068 and 69 becomes 1969.
        date.m_nYear += date.m_nYear <= LAST_YEAR_OF_2000S ? 2000 : 1900;
    }
    return true;
}

// Seconds are optional.
bool TakeTime(std::string_view& text, LocalDateTime& date) {
    if (!TakeField(text, 1, 2, date.m_nHour) || !TakeChar(text, ':') ||
        !TakeField(text, 2, 2, date.m_nMinute)) {
        return false;
    }
    // No colon after the minutes ends the time and leaves the seconds untouched; a colon must be
    // followed by exactly two digits.
    return !TakeChar(text, ':') || TakeField(text, 2, 2, date.m_nSecond);
}

bool IsLeapYear(int nYear) {
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int DaysInMonth(int nYear, int nMonth) {
    constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // nMonth must be 1 to 12 here; IsValidDateTime checks the month before its && reaches this
    // call.
    return nMonth == 2 && IsLeapYear(nYear) ? 29 : DAYS[nMonth - 1];
}

} // namespace

bool IsValidDateTime(const LocalDateTime& date, int nMinYear) {
    return date.m_nYear >= nMinYear && date.m_nMonth >= 1 && date.m_nMonth <= 12 && date.m_nDay >= 1 &&
           date.m_nDay <= DaysInMonth(date.m_nYear, date.m_nMonth) && date.m_nHour >= 0 &&
           date.m_nHour <= 23 && date.m_nMinute >= 0 && date.m_nMinute <= 59 && date.m_nSecond >= 0 &&
           date.m_nSecond <= 59;
}

std::optional<LocalDateTime> ParseDateText(std::string_view text) {
    LocalDateTime date;
    TakeBlanks(text);
    if (!TakeDate(text, date)) {
        return std::nullopt;
    }
    const std::size_t nBeforeBlanks = text.size();
    TakeBlanks(text);
    // Text that follows the date with no blank between, as in "1/2/24x", is refused; after the
    // blanks, any remaining text must be a time.
    if (!text.empty() && (text.size() == nBeforeBlanks || !TakeTime(text, date))) {
        return std::nullopt;
    }
    TakeBlanks(text);
    if (!text.empty() || !IsValidDateTime(date, MIN_YEAR)) {
        return std::nullopt;
    }
    return date;
}
