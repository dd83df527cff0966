#pragma once

// A local calendar date and wall-clock time, fields as people write them (month 1-12, day 1-31).
struct LocalDateTime {
    int m_nYear = 1970;
    int m_nMonth = 1;
    int m_nDay = 1;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
};
