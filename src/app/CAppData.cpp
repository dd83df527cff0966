#include "app/CAppData.h"

namespace {

template <typename T> void Release(std::vector<T>& arr) {
    std::vector<T>().swap(arr);
}

template <typename T> void EraseAt(std::vector<T>& arr, std::int32_t nRow) {
    arr.erase(arr.begin() + nRow);
}

} // namespace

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
    Release(m_arrNames);
    Release(m_arrTypes);
    Release(m_arrDates);
    Release(m_arrFolders);
    Release(m_arrMarks);
    Release(m_arrSizes);
    Release(m_arrIdentities);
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
    EraseAt(m_arrNames, nRow);
    EraseAt(m_arrTypes, nRow);
    EraseAt(m_arrDates, nRow);
    EraseAt(m_arrFolders, nRow);
    EraseAt(m_arrMarks, nRow);
    EraseAt(m_arrSizes, nRow);
    EraseAt(m_arrIdentities, nRow);
}

CAppData& TheAppData() {
    static CAppData appData;
    return appData;
}
