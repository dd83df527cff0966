#pragma once

#include "app/CResultTable.h"

#include <functional>
#include <type_traits>
#include <vector>

// One column of the table, row by row, read with fnRead (&CResultTable::Name, &CResultTable::Mark, ...).
template <typename Read> auto ResultColumn(const CResultTable& table, Read fnRead) {
    std::vector<std::remove_cvref_t<std::invoke_result_t<Read, const CResultTable&, std::int32_t>>> arrColumn;
    for (std::int32_t nRow = 0; nRow < table.RowCount(); ++nRow) {
        arrColumn.push_back(std::invoke(fnRead, table, nRow));
    }
    return arrColumn;
}
