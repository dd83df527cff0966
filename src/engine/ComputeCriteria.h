#pragma once

#include "engine/CriteriaVerdict.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchFormValues.h"

// Turns the form's values into criteria. The first refusal ends the computation; the fields computed
// before it keep their new values.
CriteriaVerdict ComputeCriteria(const SearchFormValues& form, SearchCriteria& criteria);

// Bytes in one size unit of the form ("B", "KB", "MB", "GB", powers of 1024); 1 for any other text.
std::uint64_t SizeUnitFactor(const std::string& strUnitText);
