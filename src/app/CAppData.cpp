#include "app/CAppData.h"

namespace {

template <typename T> void Release(std::vector<T>& arr) {
    std::vector<T>().swap(arr);
}

template <typename T> void RemoveFlagged(std::vector<T>& arr, const std::vector<bool>& arrRemove) {
    std::size_t nKept = 0;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (arrRemove[i]) {
            continue;
        }
        if (nKept != i) {
            arr[nKept] = std::move(arr[i]);
        }
        ++nKept;
    }
    arr.resize(nKept);
}

} // namespace

template <typename Visit> void CAppData::ForEachResultColumn(Visit visit) {
    visit(m_arrNames);
    visit(m_arrTypes);
    visit(m_arrDates);
    visit(m_arrFolders);
    visit(m_arrMarks);
    visit(m_arrSizes);
    visit(m_arrIdentities);
}

void CAppData::SetDefaultSettings() {
    m_nWindowLeft = 20;
    m_nWindowTop = 20;
    m_nWindowWidth = 650;
    m_nWindowHeight = 450;
    m_nShowState = 1;
    m_nDividerPos = 140;
    m_bPasswordProtect = 0;
    m_strPasswordDigest.clear();
    m_bStartWithWindows = 0;
    m_nRequestedJob = JOB_NONE;
    m_nActivity = JOB_NONE;
}

void CAppData::ClearResults() {
    ForEachResultColumn([](auto& arr) { Release(arr); });
}

void CAppData::AppendResult(std::string strName, std::string strType, std::string strDate,
                            std::string strFolder, std::uint64_t nSize, FileIdentity identity) {
    m_arrNames.push_back(std::move(strName));
    m_arrTypes.push_back(std::move(strType));
    m_arrDates.push_back(std::move(strDate));
    m_arrFolders.push_back(std::move(strFolder));
    m_arrMarks.push_back(0);
    m_arrSizes.push_back(nSize);
    m_arrIdentities.push_back(identity);
}

void CAppData::RemoveResult(std::int32_t nRow) {
    ForEachResultColumn([nRow](auto& arr) { arr.erase(arr.begin() + nRow); });
}

CAppData& TheAppData() {
    static CAppData appData;
    return appData;
}

void CAppData::RemoveResults(const std::vector<bool>& arrRemove) {
    ForEachResultColumn([&arrRemove](auto& arr) { RemoveFlagged(arr, arrRemove); });
}
