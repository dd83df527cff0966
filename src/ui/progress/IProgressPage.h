#pragma once

#include "engine/CDelEntriesThread.h"
#include "engine/SearchCriteria.h"

#include <cstdint>

// What the progress window needs of the search page: the job's inputs, and the two things it does to
// the page.
class IProgressPage {
public:
    virtual ~IProgressPage() = default;

    // The criteria the Find command computed.
    virtual const SearchCriteria& Criteria() const = 0;
    // How many rows the Delete or Move to Trash command chose, and which of the two it was.
    virtual std::int32_t MarkedRowCount() const = 0;
    virtual CDelEntriesThread::DeleteMode RemovalMode() const = 0;
    virtual void DisableFind() = 0;
    // Rebuilds the results list from the result table; runs on the user-interface thread.
    virtual void RefreshResults() = 0;
};
