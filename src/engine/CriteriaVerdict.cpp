/*
 * Maps each refusal verdict to the warning shown for it; Accepted, and any value outside the enum,
 * fall through to an empty string.
 */
#include "engine/CriteriaVerdict.h"

const char* CriteriaVerdictText(CriteriaVerdict verdict) {
    switch (verdict) {
    case CriteriaVerdict::BadTypeText:
        return "Please enter the file type in the following format: *.doc";
    case CriteriaVerdict::BadDateRange:
        return "Incorrect date range. The 'To' date should be after the 'From' date";
    case CriteriaVerdict::BadSizeRange:
        return "Incorrect file size range. The 'To' value should be greater than the 'From' value";
    case CriteriaVerdict::NoLocation:
        return "Please select any folder.";
    case CriteriaVerdict::Accepted:
        break;
    }
    return "";
}
