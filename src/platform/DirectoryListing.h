#pragma once

#include "platform/EntryStatus.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One open folder and the entries the file system lists in it, read in large batches. Owns the folder's
// descriptor: entries are examined and sub-folders opened relative to it, never through a path text.
class DirectoryListing final {
public:
    // What the listing says of an entry before any status call.
    enum Hint { HINT_FOLDER, HINT_LINK, HINT_OTHER, HINT_UNKNOWN };

    // Most entries one batch can hold: the buffer over the smallest record the kernel writes.
    static constexpr std::size_t BUFFER_SIZE = 32 * 1024;
    static constexpr std::size_t MAX_BATCH_ENTRIES = BUFFER_SIZE / 24;

    struct Entry {
        // Points into the listing's buffer and is NUL-terminated.
        std::string_view m_name;
        Hint m_nHint = HINT_UNKNOWN;
    };

    DirectoryListing() = default;
    DirectoryListing(DirectoryListing&& other) noexcept;
    DirectoryListing(const DirectoryListing&) = delete;
    DirectoryListing& operator=(const DirectoryListing&) = delete;
    DirectoryListing& operator=(DirectoryListing&&) = delete;
    ~DirectoryListing();

    // Opens the folder at path (links followed); IsOpen tells whether that worked.
    static DirectoryListing OpenPath(const std::string& strPath);
    // Opens the sub-folder called pszName of this folder (links followed).
    DirectoryListing OpenChild(const char* pszName) const;

    bool IsOpen() const { return m_fd >= 0; }
    // The folder's device and inode, read from the open descriptor.
    bool ReadIdentity(FileIdentity& identity) const;
    // The next batch of entries, "." and ".." included, as one system call returns them; false at the end
    // or when the listing fails. The names stay valid until the next call.
    bool NextBatch(std::vector<Entry>& arrEntries);
    // Status of entry pszName; bFollowLink reports on a link's target instead of the link.
    bool ReadStatus(const char* pszName, bool bFollowLink, EntryStatus& status) const;

private:
    explicit DirectoryListing(int fd);

    int m_fd = -1;
    std::unique_ptr<std::byte[]> m_pBuffer;
};
