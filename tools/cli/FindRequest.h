#pragma once

#include "engine/SearchFormValues.h"
#include "engine/WalkOptions.h"

#include <string>
#include <vector>

// Everything a find command line asks for.
struct FindRequest {
    enum Format { FORMAT_TABLE, FORMAT_TSV, FORMAT_CSV };
    // How a file that cannot be deleted is answered; ON_ERROR_DEFAULT asks on a terminal only.
    enum OnError { ON_ERROR_DEFAULT, ON_ERROR_ASK, ON_ERROR_SKIP, ON_ERROR_SKIP_ALL, ON_ERROR_CANCEL };

    SearchFormValues m_form;
    std::vector<std::string> m_arrLocations;
    WalkOptions m_walk;
    Format m_nFormat = FORMAT_TABLE;
    bool m_bHelp = false;
    // Delete every file found, after the question unless m_bYes.
    bool m_bDelete = false;
    bool m_bYes = false;
    OnError m_nOnError = ON_ERROR_DEFAULT;
};
