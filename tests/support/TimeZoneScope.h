#pragma once

#include <string>

// Sets the process's time zone (TZ) for one test and puts the former one back afterwards.
class TimeZoneScope final {
public:
    explicit TimeZoneScope(const char* pszZone);
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;
    ~TimeZoneScope();

private:
    bool m_bHadZone = false;
    std::string m_strFormer;
};
