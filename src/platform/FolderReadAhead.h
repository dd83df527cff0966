#pragma once

#include "platform/DirectoryListing.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Warms the folders a depth-first walk will enter next, so that a walk of a tree that is not in memory
// finds them there when it arrives: a pool of threads opens and lists them while the walk works
// elsewhere. A disk answers many reads at once; one walk asks for one at a time.
//
// Opening and listing a folder reads its metadata and its entries; ext4 reads the metadata blocks
// around a folder's own with it, where its files' metadata usually lies, so those reads bring much of
// that in too. The pool does not read each file's status: the walk does, and doing it twice would take
// processor time the walk needs.
//
// Only the walk's thread calls it. The walk names each folder by its depth and its place in its parent's
// listing; the folders deepest on the walk's path are warmed first, and those the walk has passed are
// dropped. What the pool reads it throws away: results never come from here. It holds a window of
// folders waiting and one open folder a thread, and rests while the walk and the pool find everything
// in memory, so that a walk of a tree in memory pays for nothing but a look now and then.
class FolderReadAhead final {
public:
    // A sensible pool for any machine: its threads wait on the disk, not on a processor.
    static constexpr std::size_t DEFAULT_THREADS = 8;
    static constexpr std::int32_t MAX_THREADS = 64;
    // What the system shows as the name of each of its threads.
    static constexpr const char* THREAD_NAME = "read-ahead";

    // bOneFileSystem keeps the pool off folders on another file system than the location's; bAlways has
    // it warm folders even while the tree is in memory. The threads start with the first folder asked for.
    FolderReadAhead(std::size_t nThreads, bool bOneFileSystem, bool bAlways = false);
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;
    // Returns once every thread has ended; a thread ends after the system call it is in.
    ~FolderReadAhead();

    // The location the walk now starts from; the folders named after it are relative to it. Drops every
    // folder still waiting.
    void BeginLocation(const DirectoryListing& location);
    // The walk has read a folder: whether its thread has waited on a disk tells a tree being read from
    // the disk from one in memory.
    void NoteFolderRead();
    // Whether the tree is being read from the disk and the window has room for another folder.
    bool WantsMore() const;
    // Folder strPath, relative to the location, is entry nIndex of a folder at depth nDepth - 1 on the
    // walk's path. A path that passes a link, or leaves the location, is not opened.
    void Request(std::size_t nDepth, std::size_t nIndex, std::string strPath);
    // The walk has entered entry nIndex of its folder at depth nDepth - 1: that entry, the ones before it
    // and the folders deeper than nDepth need no warming any more.
    void Entered(std::size_t nDepth, std::size_t nIndex);
    // The walk has left its folder at depth nDepth: the folders below it need no warming any more.
    void Left(std::size_t nDepth);

private:
    struct Folder {
        std::size_t m_nIndex = 0;
        std::string m_strPath;
        // The location's own descriptor, which a folder being warmed keeps open past a new location.
        std::shared_ptr<const DirectoryListing> m_location;
    };

    void StartThreads();
    void DropDeeperThan(std::size_t nDepth);
    void ThreadLoop();
    // The deepest folder waiting; false when the pool is to end.
    bool TakeNext(Folder& folder);
    // Opens and lists the folder; whether that read anything from a disk.
    bool Warm(const Folder& folder, DirectoryListing& listing, std::vector<std::byte>& scratch) const;
    // Counts a folder the pool warmed: once it finds a run of folders in memory, the pool rests.
    void NoteWarmed(bool bFromDisk);

    const std::size_t m_nThreads;
    const std::size_t m_nWindow;
    const bool m_bOneFileSystem;
    const bool m_bAlways;
    std::atomic<bool> m_bQuit = false;
    std::atomic<bool> m_bTreeOnDisk;
    std::atomic<std::size_t> m_nWarmStreak = 0;
    // Folders the walk has read since it last looked at its thread's disk reads, and their count then.
    std::size_t m_nFoldersUnlooked;
    long m_nWalkBlockReads;
    bool m_bStarted = false;
    // Set and read by the walk's thread only; each folder waiting holds its own reference.
    std::shared_ptr<const DirectoryListing> m_location;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // The folders waiting, by depth, each depth in its listing's order.
    std::vector<std::deque<Folder>> m_arrWaiting;
    std::atomic<std::size_t> m_nWaiting = 0;
    std::vector<std::thread> m_arrThreads;
};
