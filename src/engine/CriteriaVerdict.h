#pragma once

// What ComputeCriteria made of the form.
enum class CriteriaVerdict { Accepted, BadTypeText, BadDateRange, BadSizeRange };

// The warning the search page shows for a refusal; empty for Accepted.
const char* CriteriaVerdictText(CriteriaVerdict verdict);
