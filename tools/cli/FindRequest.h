#pragma once

#include "engine/SearchFormValues.h"
#include "engine/WalkOptions.h"

#include <cstdint>
#include <string>
#include <vector>

// Everything a find command line asks for.
struct FindRequest {
    // FORMAT_NULL: full paths, each ended by a NUL byte.
    enum Format { FORMAT_TABLE, FORMAT_TSV, FORMAT_CSV, FORMAT_NULL };
    // How dates are written: the window's MM/dd/yy HH:mm:ss, or ISO 8601 with the offset.
    enum TimeFormat { TIME_LOCAL, TIME_ISO };
    // How a file that cannot be deleted is answered; ON_ERROR_DEFAULT asks on a terminal only.
    enum OnError { ON_ERROR_DEFAULT, ON_ERROR_ASK, ON_ERROR_SKIP, ON_ERROR_SKIP_ALL, ON_ERROR_CANCEL };
    // An age not given.
    static constexpr std::int64_t NO_AGE = -1;

    SearchFormValues m_form;
    std::vector<std::string> m_arrLocations;
    // Holds the --exclude patterns too.
    WalkOptions m_walk;
    Format m_nFormat = FORMAT_TABLE;
    TimeFormat m_nTimeFormat = TIME_LOCAL;
    // --older-than and --newer-than, in seconds back from the moment the run starts.
    std::int64_t m_nOlderThanSeconds = NO_AGE;
    std::int64_t m_nNewerThanSeconds = NO_AGE;
    bool m_bHelp = false;
    bool m_bVersion = false;
    // Delete every file found, or move each to the trash, after the question unless m_bYes.
    bool m_bDelete = false;
    bool m_bTrash = false;
    bool m_bYes = false;
    OnError m_nOnError = ON_ERROR_DEFAULT;
};
