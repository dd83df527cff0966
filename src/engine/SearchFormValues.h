#pragma once

#include "platform/LocalDateTime.h"

#include <cstdint>
#include <string>

// "is between" proposes a To size this much above the From size.
inline constexpr std::int32_t SIZE_RANGE_STEP = 10;

// The values of the search form that the criteria are computed from; the search page and the command
// line both fill one. Defaults are the form's state when it opens, dates excepted (the form puts today).
struct SearchFormValues {
    // "Specify type" chosen; otherwise "All files".
    bool m_bSpecifyType = false;
    std::string m_strPattern = "*.doc";
    // Positions of the chosen items: stamp ("Created Date", "Modified Date", "Accessed Date"), date mode
    // ("any", "is", "is before", "is after", "is between"), size mode ("any", "is more than",
    // "is less than", "is between").
    std::int32_t m_nStampIndex = 1;
    std::int32_t m_nDateModeIndex = 0;
    std::int32_t m_nSizeModeIndex = 0;
    // Precision "Date and Time"; otherwise "Date", for which the two times are not read.
    bool m_bDateAndTime = false;
    // Only the date part of the two dates and only the time part of the two times are read.
    LocalDateTime m_dtFromDate;
    LocalDateTime m_dtToDate;
    LocalDateTime m_dtFromTime{1899, 12, 30, 0, 0, 0};
    LocalDateTime m_dtToTime{1899, 12, 30, 23, 59, 59};
    // "B", "KB", "MB" or "GB".
    std::string m_strUnitText = "MB";
    std::int32_t m_nSizeFromValue = 0;
    std::int32_t m_nSizeToValue = 10;
};
