#pragma once

#include "engine/CriteriaVerdict.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchFormValues.h"

// Turns the form's values into criteria. The first refusal ends the computation; the fields computed
// before it keep their new values.
CriteriaVerdict ComputeCriteria(const SearchFormValues& form, SearchCriteria& criteria);
