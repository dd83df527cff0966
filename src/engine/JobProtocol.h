#pragma once

#include "app/CAppData.h"
#include "engine/CriteriaVerdict.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchFormValues.h"

// The one door to the job protocol of CAppData, for the windows, the command line and the tests alike.

// Empties the result table and the found count, then computes the criteria from the form and checks
// that there is a location to search, in that order; Accepted when the search may begin.
CriteriaVerdict PrepareSearch(CAppData& appData, const SearchFormValues& form, SearchCriteria& criteria);
// The job asked for is the job running from here: called right before its worker starts.
void BeginJob(CAppData& appData, CAppData::Job nJob);
// The job's last change: no job is asked for or running.
void EndJob(CAppData& appData);
// Neither asked for nor running.
bool IsIdle(const CAppData& appData);
