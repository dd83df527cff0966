/*
 * Saves TZ if it is set, applies the new zone and on destruction restores or unsets TZ; tzset
 * makes each change count for local time conversions.
 */
#include "TimeZoneScope.h"

#include <cstdlib>
#include <ctime>

TimeZoneScope::TimeZoneScope(const char* pszZone) {
    if (const char* pszFormer = std::getenv("TZ")) {
        m_bHadZone = true;
        m_strFormer = pszFormer;
    }
    setenv("TZ", pszZone, 1);
    tzset();
}

TimeZoneScope::~TimeZoneScope() {
    if (m_bHadZone) {
        setenv("TZ", m_strFormer.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}
