/*
 * Gives a failure cause in words: the three FailureCause codes have fixed sentences, and any other
 * number goes to strerror as an errno value.
 */
#include "engine/FailureReason.h"

#include <cstring>

std::string FailureReasonText(int nCause) {
    switch (nCause) {
    case FAILURE_NOT_AS_LISTED:
        return "it is no longer the file the search listed";
    case FAILURE_FOLDER_REPLACED:
        return "a folder on its path was moved or replaced since the search";
    case FAILURE_NO_TRASH:
        return "there is no trash folder on its file system";
    default:
        return std::strerror(nCause);
    }
}
