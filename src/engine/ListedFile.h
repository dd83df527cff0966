#pragma once

#include <cstdint>
#include <string_view>

// A matching file as the search lists it, valid for the call it is given to: its row number from 1 and
// the texts of its row.
struct ListedFile {
    std::int64_t m_nNumber = 0;
    std::string_view m_name;
    std::string_view m_type;
    // The folder text, ending with "/".
    std::string_view m_folder;
    std::uint64_t m_nSize = 0;
    std::string_view m_date;
};
