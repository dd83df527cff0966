#pragma once

#include "engine/SearchFormValues.h"

#include <string>
#include <vector>

// Everything a find command line asks for.
struct FindRequest {
    enum Format { FORMAT_TABLE, FORMAT_TSV, FORMAT_CSV };

    SearchFormValues m_form;
    std::vector<std::string> m_arrLocations;
    Format m_nFormat = FORMAT_TABLE;
    bool m_bHelp = false;
};
