/*
 * Turns the search form's values into SearchCriteria: the type extension, the stamp, date and size
 * modes, the date bounds as local seconds and the size bounds in bytes. ComputeCriteria runs the
 * steps in a fixed order and returns at the first refusal. The date range is checked only in
 * DATE_BETWEEN mode, and the size range only in SIZE_BETWEEN mode.
 */
#include "engine/ComputeCriteria.h"

#include "platform/LocalTime.h"

namespace {

constexpr std::string_view TYPE_PREFIX = "*.";

bool ComputeType(const SearchFormValues& form, SearchCriteria& criteria) {
    if (!form.m_bSpecifyType) {
        criteria.m_strTypeExt.clear();
        return true;
    }
    if (!form.m_strPattern.starts_with(TYPE_PREFIX)) {
        return false;
    }
    // For "*.doc" this keeps "doc"; "*." alone leaves an empty extension.
    criteria.m_strTypeExt = form.m_strPattern.substr(TYPE_PREFIX.size());
    return true;
}

std::int64_t DateAt(const LocalDateTime& date, int nHour, int nMinute, int nSecond) {
    return MakeLocalSeconds(LocalDateTime{date.m_nYear, date.m_nMonth, date.m_nDay, nHour, nMinute, nSecond});
}

std::int64_t DateAtTime(const LocalDateTime& date, const LocalDateTime& time) {
    return DateAt(date, time.m_nHour, time.m_nMinute, time.m_nSecond);
}

void ComputeDates(const SearchFormValues& form, SearchCriteria& criteria) {
    // Reads the mode from criteria, so ComputeCriteria must copy the form's mode in before calling
    // this.
    const bool bIs = criteria.m_nDateMode == SearchCriteria::DATE_IS;
    if (form.m_bDateAndTime) {
        criteria.m_tDateFrom = DateAtTime(form.m_dtFromDate, form.m_dtFromTime);
        criteria.m_tDateTo = bIs ? criteria.m_tDateFrom : DateAtTime(form.m_dtToDate, form.m_dtToTime);
    } else {
        criteria.m_tDateFrom = DateAt(form.m_dtFromDate, 0, 0, 0);
        // In DATE_IS mode without a time, both bounds come from the From date, hour 0 and hour 24;
        // otherwise the To date runs up to 23:59:59.
        criteria.m_tDateTo = bIs ? DateAt(form.m_dtFromDate, 24, 0, 0) : DateAt(form.m_dtToDate, 23, 59, 59);
    }
}

// Bytes in one size unit of the form (powers of 1024); 1 for any other text.
std::uint64_t SizeUnitFactor(const std::string& strUnitText) {
    if (strUnitText == "KB") {
        return std::uint64_t{1} << 10;
    }
    if (strUnitText == "MB") {
        return std::uint64_t{1} << 20;
    }
    if (strUnitText == "GB") {
        return std::uint64_t{1} << 30;
    }
    return 1;
}

} // namespace

CriteriaVerdict ComputeCriteria(const SearchFormValues& form, SearchCriteria& criteria) {
    if (!ComputeType(form, criteria)) {
        return CriteriaVerdict::BadTypeText;
    }
    criteria.m_nStampKind = form.m_nStampIndex;
    criteria.m_nDateMode = form.m_nDateModeIndex;
    criteria.m_nSizeMode = form.m_nSizeModeIndex;
    ComputeDates(form, criteria);
    if (criteria.m_nDateMode == SearchCriteria::DATE_BETWEEN && criteria.m_tDateTo < criteria.m_tDateFrom) {
        return CriteriaVerdict::BadDateRange;
    }
    const std::uint64_t nFactor = SizeUnitFactor(form.m_strUnitText);
    // Example: 5 with "MB" gives 5 × 1048576 = 5242880 bytes; an unknown unit leaves the number as
    // bytes.
    criteria.m_nSizeFrom = static_cast<std::uint64_t>(form.m_nSizeFromValue) * nFactor;
    criteria.m_nSizeTo = static_cast<std::uint64_t>(form.m_nSizeToValue) * nFactor;
    if (criteria.m_nSizeMode == SearchCriteria::SIZE_BETWEEN && criteria.m_nSizeTo < criteria.m_nSizeFrom) {
        return CriteriaVerdict::BadSizeRange;
    }
    return CriteriaVerdict::Accepted;
}
