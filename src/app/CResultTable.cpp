/*
 * Keeps all eight columns the same length by routing every row change through ForEachColumn, which
 * visits them in a fixed order. AppendRow pushes one value to each column. RemoveRow erases the
 * same index everywhere, RemoveRows compacts every column with the same flags, and Clear releases
 * each column's storage.
 */
#include "app/CResultTable.h"

#include <algorithm>

namespace {

template <typename T> void Release(std::vector<T>& arr) {
    // clear alone would keep the capacity; swapping with an empty vector frees it, so Capacity()
    // reads 0.
    std::vector<T>().swap(arr);
}

// A stable compaction: flags {1,0,1,0} over rows A,B,C,D move B to 0 and D to 1, then resize to 2.
// arrRemove needs at least arr.size() entries.
template <typename T> void RemoveFlagged(std::vector<T>& arr, const std::vector<bool>& arrRemove) {
    std::size_t nKept = 0;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (arrRemove[i]) {
            continue;
        }
        // Skips the self-move while nothing has been removed yet.
        if (nKept != i) {
            arr[nKept] = std::move(arr[i]);
        }
        ++nKept;
    }
    arr.resize(nKept);
}

} // namespace

template <typename Visit> void CResultTable::ForEachColumn(Visit visit) {
    visit(m_arrNames);
    visit(m_arrTypes);
    visit(m_arrDates);
    visit(m_arrFolders);
    visit(m_arrMarks);
    visit(m_arrSizes);
    visit(m_arrIdentities);
    visit(m_arrLocationLengths);
}

void CResultTable::AppendRow(std::string strName, std::string strType, std::string strDate,
                             std::string strFolder, std::uint64_t nSize, FileIdentity identity,
                             std::uint32_t nLocationLength) {
    m_arrNames.push_back(std::move(strName));
    m_arrTypes.push_back(std::move(strType));
    m_arrDates.push_back(std::move(strDate));
    m_arrFolders.push_back(std::move(strFolder));
    m_arrMarks.push_back(0);
    m_arrSizes.push_back(nSize);
    m_arrIdentities.push_back(identity);
    m_arrLocationLengths.push_back(nLocationLength);
}

void CResultTable::SetAllMarks(std::int32_t nMark) {
    std::fill(m_arrMarks.begin(), m_arrMarks.end(), nMark);
}

void CResultTable::RemoveRow(std::int32_t nRow) {
    // Each erase shifts every later row, so removing rows one at a time from the front takes
    // quadratic time overall.
    ForEachColumn([nRow](auto& arr) { arr.erase(arr.begin() + nRow); });
}

void CResultTable::RemoveRows(const std::vector<bool>& arrRemove) {
    ForEachColumn([&arrRemove](auto& arr) { RemoveFlagged(arr, arrRemove); });
}

void CResultTable::Clear() {
    ForEachColumn([](auto& arr) { Release(arr); });
}
