#pragma once

#include "platform/EntryStatus.h"
#include "platform/FolderIdentity.h"

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One folder and every entry the file system lists in it. Owns the folder's descriptor: entries are
// examined and sub-folders opened relative to it, never through a path text. The descriptor can be
// closed and the folder opened again while its entries stay, so that a deep walk holds few open.
class DirectoryListing final {
public:
    // What the listing says of an entry before any status call.
    enum Hint { HINT_FOLDER, HINT_LINK, HINT_OTHER, HINT_UNKNOWN };

    // The bytes one listing call asks for.
    static constexpr std::size_t BUFFER_SIZE = 32 * 1024;
    // Most entries one call can return: the buffer over the smallest record the kernel writes.
    static constexpr std::size_t MAX_BATCH_ENTRIES = BUFFER_SIZE / 24;

    struct Entry {
        // Points into the listing's own storage and is NUL-terminated.
        std::string_view m_name;
        Hint m_nHint = HINT_UNKNOWN;
    };

    DirectoryListing() = default;
    DirectoryListing(DirectoryListing&& other) noexcept;
    DirectoryListing(const DirectoryListing&) = delete;
    DirectoryListing& operator=(const DirectoryListing&) = delete;
    DirectoryListing& operator=(DirectoryListing&&) = delete;
    ~DirectoryListing();

    // Opens the folder at path, links followed: the user named it. False, with Error set, when that fails.
    bool OpenPath(const std::string& strPath);
    // Opens sub-folder pszName of parent; a link there is followed only with bFollowLink. Closes the
    // folder this listing held, keeping its entries until ReadEntries.
    bool OpenChild(const DirectoryListing& parent, const char* pszName, bool bFollowLink);
    // Opens the folder other holds, through a descriptor of its own.
    bool OpenDuplicate(const DirectoryListing& other);
    // Opens the folder at pszPath, relative to base, without passing a link, leaving base or, with
    // bSameFileSystem, entering another file system on the way.
    bool OpenBeneath(const DirectoryListing& base, const char* pszPath, bool bSameFileSystem);
    // Closes the descriptor; the entries read stay.
    void Close();

    bool IsOpen() const { return m_fd >= 0; }
    // The errno value of the last open or read that failed; 0 when none has.
    int Error() const { return m_nError; }
    // The folder's device and inode, read from the open descriptor; none when that fails.
    std::optional<FolderIdentity> ReadIdentity() const;
    // Reads every entry, "." and ".." included, in the order the file system lists them, replacing the
    // entries held before. The reads go through scratch, which the caller keeps from folder to folder;
    // the listing keeps only the bytes its entries need. False when a read failed: the entries before
    // it are kept, Error says why.
    bool ReadEntries(std::vector<std::byte>& scratch);
    const std::vector<Entry>& Entries() const { return m_arrEntries; }
    // Reads every entry through scratch and keeps none, so that the folder is in memory for the next
    // reader; returns early once bStop is set.
    void ReadThrough(std::vector<std::byte>& scratch, const std::atomic<bool>& bStop) const;
    // Status of entry pszName; bFollowLink reports on a link's target instead of the link. On failure
    // errno says why.
    bool ReadStatus(const char* pszName, bool bFollowLink, EntryStatus& status) const;

private:
    bool TakeDescriptor(int fd);
    void ParseEntries();

    int m_fd = -1;
    int m_nError = 0;
    // The raw records of every listing call, one after the other; the entries' names point into them.
    std::vector<std::byte> m_arrBytes;
    std::vector<Entry> m_arrEntries;
};
