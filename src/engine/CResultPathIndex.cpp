/*
 * Keeps a hash set of the result table's rows, keyed by full path, for the scan's duplicate test.
 * Paths are hashed with 64-bit FNV-1a, which is sequential: a folder's hash can be extended by a
 * child folder or finished with a file name, so the scan derives each hash from its parent's.
 * Slots hold only a row number and the hash's upper 32 bits. Contains confirms a candidate against
 * the table's own texts, and Add grows the linear-probe array so it stays at most half full.
 */
#include "engine/CResultPathIndex.h"

namespace {

constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ULL;
constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;
// A power of two, which FirstSlot's mask needs; Grow doubles it, so it stays one.
constexpr std::size_t INITIAL_SLOTS = 1024;

std::uint64_t HashBytes(std::uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * FNV_PRIME;
    }
    return hash;
}

// FNV-1a leaves the low bits poorly mixed; spread the high bits down before they pick a slot.
std::uint64_t Finish(std::uint64_t hash) {
    return hash ^ (hash >> 29) ^ (hash >> 47);
}

// Stored in each slot as a filter; the slot is picked from the low bits, so paths that share a
// probe run mostly differ here.
std::uint32_t HighBits(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32);
}

} // namespace

CResultPathIndex::CResultPathIndex(const CAppData& appData)
    : m_results(appData.m_results), m_arrSlots(INITIAL_SLOTS) {
    for (std::int32_t nRow = 0; nRow < m_results.RowCount(); ++nRow) {
        // The same hash the scan computes, because HashChildFolder chains end in the same bytes as
        // the full folder text.
        Add(HashName(HashFolder(m_results.Folder(nRow)), m_results.Name(nRow)), nRow);
    }
}

CResultPathIndex::PathHash CResultPathIndex::HashFolder(std::string_view folder) {
    return HashBytes(FNV_OFFSET, folder);
}

CResultPathIndex::PathHash CResultPathIndex::HashChildFolder(PathHash parentHash, std::string_view name) {
    // Feeding the name and then "/" continues the parent's byte stream, so hashing "a/" and then
    // "b" and "/" equals HashFolder("a/b/").
    return HashBytes(HashBytes(parentHash, name), "/");
}

CResultPathIndex::PathHash CResultPathIndex::HashName(PathHash folderHash, std::string_view name) {
    return Finish(HashBytes(folderHash, name));
}

bool CResultPathIndex::Contains(PathHash hash, std::string_view folder, std::string_view name) const {
    const std::size_t nMask = m_arrSlots.size() - 1;
    // Probing wraps through the mask and ends at the first free slot, which always exists because
    // Add keeps at least half the slots free.
    for (std::size_t i = FirstSlot(hash);; i = (i + 1) & nMask) {
        const Slot& slot = m_arrSlots[i];
        if (slot.m_nRowPlusOne == 0) {
            return false;
        }
        const auto nRow = static_cast<std::int32_t>(slot.m_nRowPlusOne - 1);
        // The high-bit test comes first; texts are compared only when it passes, the name before
        // the folder.
        if (slot.m_nHashHigh == HighBits(hash) && m_results.Name(nRow) == name &&
            m_results.Folder(nRow) == folder) {
            return true;
        }
    }
}

void CResultPathIndex::Add(PathHash hash, std::int32_t nRow) {
    // At most half full keeps the probe runs short.
    if ((m_nCount + 1) * 2 > m_arrSlots.size()) {
        Grow();
    }
    Insert(hash, nRow);
    ++m_nCount;
}

void CResultPathIndex::Insert(PathHash hash, std::int32_t nRow) {
    const std::size_t nMask = m_arrSlots.size() - 1;
    std::size_t i = FirstSlot(hash);
    while (m_arrSlots[i].m_nRowPlusOne != 0) {
        i = (i + 1) & nMask;
    }
    // Stored as row + 1, so that 0 can mean a free slot.
    m_arrSlots[i] = Slot{static_cast<std::uint32_t>(nRow) + 1, HighBits(hash)};
}

void CResultPathIndex::Grow() {
    // The swap leaves the doubled, empty array in m_arrSlots, so Insert uses the new mask. Each
    // row's hash is recomputed from the table texts because the slots keep only its high half;
    // m_nCount stays the same.
    std::vector<Slot> arrOld(m_arrSlots.size() * 2);
    arrOld.swap(m_arrSlots);
    for (const Slot& slot : arrOld) {
        if (slot.m_nRowPlusOne != 0) {
            const auto nRow = static_cast<std::int32_t>(slot.m_nRowPlusOne - 1);
            Insert(HashName(HashFolder(m_results.Folder(nRow)), m_results.Name(nRow)), nRow);
        }
    }
}
