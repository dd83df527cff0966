/*
 * Converts the request's ages into a date mode and bounds by subtracting them from tStart.
 */
#include "AgeCriteria.h"

void ApplyAges(const FindRequest& request, std::int64_t tStart, SearchCriteria& criteria) {
    const bool bOlder = request.m_nOlderThanSeconds != FindRequest::NO_AGE;
    const bool bNewer = request.m_nNewerThanSeconds != FindRequest::NO_AGE;
    if (bOlder && bNewer) {
        // The newer-than age is the longer one, so it gives the earlier bound: tStart 1000, newer
        // 300 and older 100 give 700 to 900.
        criteria.m_nDateMode = SearchCriteria::DATE_BETWEEN;
        criteria.m_tDateFrom = tStart - request.m_nNewerThanSeconds;
        criteria.m_tDateTo = tStart - request.m_nOlderThanSeconds;
    } else if (bOlder) {
        criteria.m_nDateMode = SearchCriteria::DATE_BEFORE;
        criteria.m_tDateFrom = tStart - request.m_nOlderThanSeconds;
    } else if (bNewer) {
        criteria.m_nDateMode = SearchCriteria::DATE_AFTER;
        criteria.m_tDateFrom = tStart - request.m_nNewerThanSeconds;
    }
}
