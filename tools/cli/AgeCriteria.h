#pragma once

#include "FindRequest.h"
#include "engine/SearchCriteria.h"

#include <cstdint>

// Makes --older-than and --newer-than the criteria's date test: ages count back from tStart, the moment
// the run started, to the second, on the chosen stamp; the bounds are included as every date bound is.
// Leaves the criteria alone when neither age is given.
void ApplyAges(const FindRequest& request, std::int64_t tStart, SearchCriteria& criteria);
