#pragma once

#include <cstdint>
#include <string>

// A folder of its own under the system's temporary folder, removed with everything in it at the end.
class TempTree final {
public:
    TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    ~TempTree();

    // The folder's path, without a trailing slash.
    const std::string& Root() const { return m_strRoot; }
    // Root() + "/" + relative.
    std::string Path(const std::string& strRelative) const;

    // Makes the folder and its missing parents.
    void AddFolder(const std::string& strRelative) const;
    // Writes a file of nSize zero bytes (parents made as needed); returns its path.
    std::string AddFile(const std::string& strRelative, std::uint64_t nSize = 0) const;
    // Sets the last write and last access times, in seconds since 1970 UTC.
    void SetTimes(const std::string& strRelative, std::int64_t tWritten, std::int64_t tAccessed) const;
    void AddLink(const std::string& strRelative, const std::string& strTarget) const;

private:
    std::string m_strRoot;
};
