#pragma once

#include "app/CAppData.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The full paths of the result table's rows, for the scan's duplicate test: an open-addressing set of row
// indices, so a path costs a few bytes here and is compared against the table's own texts.
class CResultPathIndex final {
public:
    // A path's hash, built from its folder once per folder and finished with each name.
    using PathHash = std::uint64_t;

    // Indexes the rows the table already holds.
    explicit CResultPathIndex(const CAppData& appData);

    // The hash of a folder text that ends with "/".
    static PathHash HashFolder(std::string_view folder);
    // The hash of sub-folder name of the folder with parentHash.
    static PathHash HashChildFolder(PathHash parentHash, std::string_view name);
    // The hash of file name in the folder with folderHash.
    static PathHash HashName(PathHash folderHash, std::string_view name);

    // Whether a row holds folder followed by name; hash is HashName of the two.
    bool Contains(PathHash hash, std::string_view folder, std::string_view name) const;
    // Records row nRow, whose path has that hash.
    void Add(PathHash hash, std::int32_t nRow);

private:
    struct Slot {
        // Row index + 1; 0 marks a free slot.
        std::uint32_t m_nRowPlusOne = 0;
        // High bits of the hash, to pass over most other paths without reading the table.
        std::uint32_t m_nHashHigh = 0;
    };

    std::size_t FirstSlot(PathHash hash) const {
        return static_cast<std::size_t>(hash) & (m_arrSlots.size() - 1);
    }
    void Insert(PathHash hash, std::int32_t nRow);
    void Grow();

    const CResultTable& m_results;
    std::vector<Slot> m_arrSlots;
    std::size_t m_nCount = 0;
};
