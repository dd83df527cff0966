#pragma once

// What ComputeCriteria made of the form, and whether a search has a location to search.
enum class CriteriaVerdict { Accepted, BadTypeText, BadDateRange, BadSizeRange, NoLocation };

// The warning the search page shows for a refusal; empty for Accepted.
const char* CriteriaVerdictText(CriteriaVerdict verdict);
