/*
 * Guards the job fields of CAppData: PrepareSearch clears old results before vetting the form,
 * BeginJob and EndJob set or clear the requested job and the activity together, and IsIdle needs
 * both clear.
 */
#include "engine/JobProtocol.h"

#include "engine/ComputeCriteria.h"

CriteriaVerdict PrepareSearch(CAppData& appData, const SearchFormValues& form, SearchCriteria& criteria) {
    appData.m_nFoundCount = 0;
    appData.m_results.Clear();
    const CriteriaVerdict verdict = ComputeCriteria(form, criteria);
    if (verdict != CriteriaVerdict::Accepted) {
        return verdict;
    }
    // Locations are checked only once the criteria pass, so a form verdict outranks NoLocation.
    return appData.m_arrLocations.empty() ? CriteriaVerdict::NoLocation : CriteriaVerdict::Accepted;
}

void BeginJob(CAppData& appData, CAppData::Job nJob) {
    appData.m_nRequestedJob = nJob;
    appData.m_nActivity = nJob;
}

void EndJob(CAppData& appData) {
    appData.m_nActivity = CAppData::JOB_NONE;
    appData.m_nRequestedJob = CAppData::JOB_NONE;
}

bool IsIdle(const CAppData& appData) {
    return appData.m_nRequestedJob == CAppData::JOB_NONE && appData.m_nActivity == CAppData::JOB_NONE;
}
