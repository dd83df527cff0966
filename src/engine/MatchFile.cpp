/*
 * Tests one file's facts against search criteria: extension, size and a chosen timestamp, each
 * through its own helper. MatchFile also records the file's lower-case type and stamp seconds for
 * its result row. The walk can call MatchFileType first, on the name alone.
 */
#include "engine/MatchFile.h"

#include "engine/FileStamp.h"
#include "platform/TextCase.h"

namespace {

std::string_view ExtensionOf(std::string_view name) {
    // The text after the last dot: "a.tar.gz" gives "gz"; "README" and "notes." give empty.
    const std::size_t nDot = name.rfind('.');
    return nDot == std::string_view::npos ? std::string_view() : name.substr(nDot + 1);
}

bool TypeHolds(const SearchCriteria& criteria, std::string_view extension) {
    const std::string& strWanted = criteria.m_strTypeExt;
    // Empty or "*" accepts every name; otherwise the extension must equal the wanted text, case
    // ignored.
    return strWanted.empty() || strWanted == "*" || EqualsIgnoringCase(extension, strWanted);
}

bool SizeHolds(const SearchCriteria& criteria, std::uint64_t nSize) {
    // Bounds are inclusive: with SIZE_MORE and m_nSizeFrom 100, a 100-byte file passes. An unknown
    // mode fails every file.
    switch (criteria.m_nSizeMode) {
    case SearchCriteria::SIZE_ANY:
        return true;
    case SearchCriteria::SIZE_MORE:
        return nSize >= criteria.m_nSizeFrom;
    case SearchCriteria::SIZE_LESS:
        return nSize <= criteria.m_nSizeFrom;
    case SearchCriteria::SIZE_BETWEEN:
        return criteria.m_nSizeFrom <= nSize && nSize <= criteria.m_nSizeTo;
    default:
        return false;
    }
}

bool DateHolds(const SearchCriteria& criteria, std::int64_t t) {
    switch (criteria.m_nDateMode) {
    case SearchCriteria::DATE_ANY:
        return true;
    case SearchCriteria::DATE_IS:
    case SearchCriteria::DATE_BETWEEN:
        // DATE_IS shares the From..To range with DATE_BETWEEN, both ends inclusive; an unknown
        // mode fails.
        return criteria.m_tDateFrom <= t && t <= criteria.m_tDateTo;
    case SearchCriteria::DATE_BEFORE:
        return t <= criteria.m_tDateFrom;
    case SearchCriteria::DATE_AFTER:
        return t >= criteria.m_tDateFrom;
    default:
        return false;
    }
}

FileTime ChosenStamp(const SearchCriteria& criteria, const FileFacts& file) {
    switch (criteria.m_nStampKind) {
    case SearchCriteria::STAMP_CREATED:
        return file.m_ftCreated;
    case SearchCriteria::STAMP_ACCESSED:
        return file.m_ftAccessed;
    // STAMP_WRITTEN and any unknown kind take the written time.
    default:
        return file.m_ftWritten;
    }
}

// The part of name after its last dot, lower case; empty when there is no dot or nothing after it.
std::string FileTypeText(std::string_view name) {
    return LowerCaseText(ExtensionOf(name));
}

} // namespace

bool MatchFileType(const SearchCriteria& criteria, std::string_view name) {
    return TypeHolds(criteria, ExtensionOf(name));
}

bool MatchFile(const SearchCriteria& criteria, const FileFacts& file, MatchDetails& details) {
    // Details are filled before the tests, so they are set even for a file that fails.
    details.m_strType = FileTypeText(file.m_name);
    details.m_tStamp = FileStampSeconds(ChosenStamp(criteria, file));
    const bool bType = MatchFileType(criteria, file.m_name);
    const bool bSize = SizeHolds(criteria, file.m_nSize);
    const bool bDate = DateHolds(criteria, details.m_tStamp);
    return bType && bSize && bDate;
}
