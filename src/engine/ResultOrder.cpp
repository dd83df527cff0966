#include "engine/ResultOrder.h"

#include "app/CAppData.h"
#include "engine/DateText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr std::int64_t NO_DATE = std::numeric_limits<std::int64_t>::min();

bool IsCBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Calendar fields packed so that later dates give larger numbers; NO_DATE for a text that is no date. The
// dates are local wall-clock times, as the engine wrote them, so no time zone enters.
std::int64_t DateKey(std::string_view text) {
    const std::optional<LocalDateTime> date = ParseDateText(text);
    if (!date) {
        return NO_DATE;
    }
    std::int64_t nKey = date->m_nYear;
    nKey = nKey * 12 + date->m_nMonth - 1;
    nKey = nKey * 31 + date->m_nDay - 1;
    nKey = nKey * 24 + date->m_nHour;
    nKey = nKey * 60 + date->m_nMinute;
    return nKey * 60 + date->m_nSecond;
}

template <typename Key> int Sign(const Key& first, const Key& second) {
    return first < second ? -1 : (second < first ? 1 : 0);
}

// Calls use with the function that turns a text into its key for the sort kind nKind: keys order as
// the kind orders texts. Another kind calls nothing.
template <typename Use> void WithSortKey(std::int64_t nKind, Use use) {
    switch (nKind) {
    case SORT_NUMBER:
        use([](std::string_view text) { return ReadNumberText(text); });
        break;
    case SORT_TEXT:
        use([](std::string_view text) { return LowerCaseText(text); });
        break;
    case SORT_DATE:
        use([](std::string_view text) { return DateKey(text); });
        break;
    default:
        break;
    }
}

// Sorts by a key made once per row, in the order of its operator<; the keys order the rows as CompareRows
// orders their texts, without reading a text again for every comparison.
template <typename MakeKey>
void SortByKeys(std::vector<std::int32_t>& arrOrder, bool bAscending, MakeKey makeKey) {
    using Key = decltype(makeKey(std::int32_t{}));
    std::vector<Key> arrKeys;
    arrKeys.reserve(arrOrder.size());
    for (const std::int32_t nRow : arrOrder) {
        arrKeys.push_back(makeKey(nRow));
    }
    std::vector<std::size_t> arrPositions(arrOrder.size());
    std::iota(arrPositions.begin(), arrPositions.end(), std::size_t{0});
    // Descending negates the comparison instead of reversing the result, so equal rows keep their order.
    std::stable_sort(arrPositions.begin(), arrPositions.end(), [&](std::size_t nFirst, std::size_t nSecond) {
        return bAscending ? arrKeys[nFirst] < arrKeys[nSecond] : arrKeys[nSecond] < arrKeys[nFirst];
    });
    std::vector<std::int32_t> arrSorted;
    arrSorted.reserve(arrOrder.size());
    for (const std::size_t nPosition : arrPositions) {
        arrSorted.push_back(arrOrder[nPosition]);
    }
    arrOrder.swap(arrSorted);
}

} // namespace

std::string ResultCellText(const CAppData& appData, std::int32_t nRow, int nColumn) {
    switch (nColumn) {
    case 0:
        return std::to_string(static_cast<std::int64_t>(nRow) + 1);
    case 1:
        return appData.m_results.Name(nRow);
    case 2:
        return appData.m_results.Type(nRow);
    case 3:
        return appData.m_results.Folder(nRow);
    case 4:
        return std::to_string(appData.m_results.Size(nRow));
    case 5:
        return appData.m_results.Date(nRow);
    default:
        return {};
    }
}

std::int64_t ReadNumberText(std::string_view text) {
    constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    std::size_t i = 0;
    while (i < text.size() && IsCBlank(text[i])) {
        ++i;
    }
    const bool bNegative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    // Counted downwards, since the negative range is the larger one.
    std::int64_t nValue = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int nDigit = text[i] - '0';
        if (nValue < (MIN + nDigit) / 10) {
            return bNegative ? MIN : MAX;
        }
        nValue = nValue * 10 - nDigit;
    }
    if (bNegative) {
        return nValue;
    }
    return nValue == MIN ? MAX : -nValue;
}

int CompareRows(std::string_view first, std::string_view second, int nSignedKind) {
    const int nDirection = nSignedKind >= 0 ? 1 : -1;
    int nOrder = 0;
    WithSortKey(static_cast<std::int64_t>(nSignedKind) * nDirection,
                [&](auto key) { nOrder = Sign(key(first), key(second)); });
    return nDirection * nOrder;
}

void SortResultOrder(const CAppData& appData, std::vector<std::int32_t>& arrOrder, int nColumn,
                     bool bAscending) {
    if (nColumn < 0 || nColumn >= RESULT_COLUMN_COUNT) {
        return;
    }
    WithSortKey(RESULT_SORT_KINDS[nColumn], [&](auto key) {
        SortByKeys(arrOrder, bAscending,
                   [&](std::int32_t nRow) { return key(ResultCellText(appData, nRow, nColumn)); });
    });
}
