#pragma once

#include "platform/FileIdentity.h"

#include <cstdint>
#include <string>
#include <vector>

// The rows of the last search, one per file listed, each column an array of its own. Not locked: the scan
// worker appends while no window reads the table, and rows are removed on the user-interface thread.
// Rows are numbered from 0 in the order they were appended; a row number must be below RowCount().
class CResultTable final {
public:
    // Appends one row with mark 0; identity is the file's as it was examined, nLocationLength the bytes
    // of strFolder that name the location it was found under ("/" when 0).
    void AppendRow(std::string strName, std::string strType, std::string strDate, std::string strFolder,
                   std::uint64_t nSize, FileIdentity identity, std::uint32_t nLocationLength = 0);
    // Number of rows.
    std::int32_t RowCount() const { return static_cast<std::int32_t>(m_arrNames.size()); }
    // Rows the table holds storage for; 0 after Clear.
    std::size_t Capacity() const { return m_arrNames.capacity(); }

    const std::string& Name(std::int32_t nRow) const { return m_arrNames[nRow]; }
    const std::string& Type(std::int32_t nRow) const { return m_arrTypes[nRow]; }
    const std::string& Date(std::int32_t nRow) const { return m_arrDates[nRow]; }
    // The folder text, ending with "/".
    const std::string& Folder(std::int32_t nRow) const { return m_arrFolders[nRow]; }
    std::uint64_t Size(std::int32_t nRow) const { return m_arrSizes[nRow]; }
    const FileIdentity& Identity(std::int32_t nRow) const { return m_arrIdentities[nRow]; }
    std::uint32_t LocationLength(std::int32_t nRow) const { return m_arrLocationLengths[nRow]; }
    // Non-zero where the row is chosen for deletion.
    std::int32_t Mark(std::int32_t nRow) const { return m_arrMarks[nRow]; }

    void SetMark(std::int32_t nRow, std::int32_t nMark) { m_arrMarks[nRow] = nMark; }
    // Gives every row the mark nMark.
    void SetAllMarks(std::int32_t nMark);
    // Removes row nRow; the rows after it move up by one.
    void RemoveRow(std::int32_t nRow);
    // Removes every row whose flag is set, in one pass; the others keep their order. One flag per row.
    void RemoveRows(const std::vector<bool>& arrRemove);
    // Removes every row and releases the storage.
    void Clear();

private:
    // Applies visit to every column, so that no operation forgets one.
    template <typename Visit> void ForEachColumn(Visit visit);

    std::vector<std::string> m_arrNames;
    std::vector<std::string> m_arrTypes;
    std::vector<std::string> m_arrDates;
    std::vector<std::string> m_arrFolders;
    std::vector<std::int32_t> m_arrMarks;
    std::vector<std::uint64_t> m_arrSizes;
    // Not shown: lets the delete worker refuse a file other than the one the search listed.
    std::vector<FileIdentity> m_arrIdentities;
    // Not shown: how many bytes of the row's folder text, its final "/" included, name the location the
    // search was given. The deletion follows links in that part only, as the search did.
    std::vector<std::uint32_t> m_arrLocationLengths;
};
