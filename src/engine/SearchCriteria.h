#pragma once

#include <cstdint>
#include <string>

// The criteria of one search: computed once from the form by ComputeCriteria, then read by the scan
// worker for every file. Times are seconds since 1970-01-01 00:00:00 UTC; sizes are bytes.
struct SearchCriteria {
    enum StampKind : std::int32_t { STAMP_CREATED = 0, STAMP_WRITTEN = 1, STAMP_ACCESSED = 2 };
    enum DateMode : std::int32_t {
        DATE_ANY = 0,
        DATE_IS = 1,
        DATE_BEFORE = 2,
        DATE_AFTER = 3,
        DATE_BETWEEN = 4
    };
    enum SizeMode : std::int32_t { SIZE_ANY = 0, SIZE_MORE = 1, SIZE_LESS = 2, SIZE_BETWEEN = 3 };

    // Extension without the dot; empty or "*" means every file.
    std::string m_strTypeExt;
    std::int32_t m_nStampKind = STAMP_WRITTEN;
    std::int32_t m_nDateMode = DATE_ANY;
    std::int32_t m_nSizeMode = SIZE_ANY;
    std::uint64_t m_nSizeFrom = 0;
    std::uint64_t m_nSizeTo = 0;
    std::int64_t m_tDateFrom = 0;
    std::int64_t m_tDateTo = 0;
};
