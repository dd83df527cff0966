/*
 * Runs a thread pool, started with the first request, that opens and lists folders ahead of a
 * single walking thread; that thread feeds it through BeginLocation, Request, Entered and Left.
 * Requests go into per-depth queues guarded by m_mutex, and m_nWaiting is kept equal to their
 * total. Each worker takes the deepest queued folder and counts its own block reads around warming
 * it. Workers clear m_bTreeOnDisk after a run of in-memory folders, NoteFolderRead sets it again
 * when the walk reads from disk, and WantsMore depends on it.
 */
#include "platform/FolderReadAhead.h"

#include <algorithm>
#include <pthread.h>
#include <sys/resource.h>
#include <system_error>

namespace {

// Folders waiting a thread: enough that none idles while the walk is busy, few enough that the walk's
// passing drops little work.
constexpr std::size_t WAITING_PER_THREAD = 4;
// Folders in a row the pool finds in memory before it rests.
constexpr std::size_t WARM_STREAK_TO_REST = 32;
// While the pool rests, the walk looks at its disk reads once in so many folders: a look is a system call.
constexpr std::size_t FOLDERS_A_LOOK = 8;

// Blocks the calling thread has read from a disk so far.
long ThreadBlockReads() {
    struct rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_inblock;
}

} // namespace

// m_nFoldersUnlooked starts at 7, so the first NoteFolderRead's increment reaches 8 and it looks
// at once. Unless bAlways is set, the pool starts at rest. With 8 threads the window holds 32
// folders.
FolderReadAhead::FolderReadAhead(std::size_t nThreads, bool bOneFileSystem, bool bAlways)
    : m_nThreads(nThreads), m_nWindow(nThreads * WAITING_PER_THREAD), m_bOneFileSystem(bOneFileSystem),
      m_bAlways(bAlways), m_bTreeOnDisk(bAlways), m_nFoldersUnlooked(FOLDERS_A_LOOK - 1),
      m_nWalkBlockReads(ThreadBlockReads()) {}

FolderReadAhead::~FolderReadAhead() {
    {
        // The flag is set under the mutex so that no worker can test the predicate, miss the
        // notify and then sleep forever.
        const std::lock_guard lock(m_mutex);
        m_bQuit = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_arrThreads) {
        thread.join();
    }
}

void FolderReadAhead::StartThreads() {
    m_arrThreads.reserve(m_nThreads);
    // Where the system grants fewer threads, the pool reads with those it has: the walk needs none.
    try {
        for (std::size_t i = 0; i < m_nThreads; ++i) {
            // A failed creation throws system_error and ends the loop; the threads already made
            // keep working and are the ones joined.
            std::thread& thread = m_arrThreads.emplace_back([this] { ThreadLoop(); });
            pthread_setname_np(thread.native_handle(), THREAD_NAME);
        }
    } catch (const std::system_error&) {
    }
}

void FolderReadAhead::BeginLocation(const DirectoryListing& location) {
    auto next = std::make_shared<DirectoryListing>();
    const bool bOpened = next->OpenDuplicate(location);
    {
        const std::lock_guard lock(m_mutex);
        DropDeeperThan(0);
    }
    // If the duplicate fails to open, Request ignores folders and WantsMore says no until the next
    // location. Folders already taken keep the old descriptor alive through their own reference.
    m_location = bOpened ? std::move(next) : nullptr;
}

void FolderReadAhead::NoteFolderRead() {
    // While resting, the walk looks only every eighth call, because getrusage is a system call.
    if (!m_bTreeOnDisk.load(std::memory_order_relaxed) && ++m_nFoldersUnlooked < FOLDERS_A_LOOK) {
        return;
    }
    m_nFoldersUnlooked = 0;
    const long nBlockReads = ThreadBlockReads();
    if (nBlockReads != m_nWalkBlockReads) {
        m_nWalkBlockReads = nBlockReads;
        m_nWarmStreak.store(0, std::memory_order_relaxed);
        m_bTreeOnDisk.store(true, std::memory_order_relaxed);
    }
}

bool FolderReadAhead::WantsMore() const {
    // Only this thread adds to m_nWaiting, so a count read without the lock can only be too high,
    // and the window is never overfilled.
    return m_location != nullptr && m_bTreeOnDisk.load(std::memory_order_relaxed) &&
           m_nWaiting.load(std::memory_order_relaxed) < m_nWindow;
}

void FolderReadAhead::Request(std::size_t nDepth, std::size_t nIndex, std::string strPath) {
    if (m_location == nullptr) {
        return;
    }
    if (!m_bStarted) {
        m_bStarted = true;
        StartThreads();
    }
    {
        const std::lock_guard lock(m_mutex);
        if (m_arrWaiting.size() <= nDepth) {
            m_arrWaiting.resize(nDepth + 1);
        }
        m_arrWaiting[nDepth].push_back(Folder{nIndex, std::move(strPath), m_location});
        ++m_nWaiting;
    }
    m_wake.notify_one();
}

void FolderReadAhead::Entered(std::size_t nDepth, std::size_t nIndex) {
    const std::lock_guard lock(m_mutex);
    // The queue is in listing order, so popping from the front while the index is at most nIndex
    // drops what the walk has reached. Example: with 3, 5 and 9 waiting, Entered(d, 5) leaves 9.
    DropDeeperThan(nDepth);
    if (nDepth < m_arrWaiting.size()) {
        std::deque<Folder>& arrFolders = m_arrWaiting[nDepth];
        while (!arrFolders.empty() && arrFolders.front().m_nIndex <= nIndex) {
            arrFolders.pop_front();
            --m_nWaiting;
        }
    }
}

void FolderReadAhead::Left(std::size_t nDepth) {
    const std::lock_guard lock(m_mutex);
    DropDeeperThan(nDepth);
}

void FolderReadAhead::DropDeeperThan(std::size_t nDepth) {
    while (m_arrWaiting.size() > nDepth + 1) {
        m_nWaiting -= m_arrWaiting.back().size();
        m_arrWaiting.pop_back();
    }
}

bool FolderReadAhead::TakeNext(Folder& folder) {
    std::unique_lock lock(m_mutex);
    // Quit wins even while folders wait. Once m_nWaiting is above zero under the lock, find_if
    // always finds a non-empty queue.
    m_wake.wait(lock, [this] { return m_bQuit || m_nWaiting > 0; });
    if (m_bQuit) {
        return false;
    }
    const auto deepest =
        std::find_if(m_arrWaiting.rbegin(), m_arrWaiting.rend(),
                     [](const std::deque<Folder>& arrFolders) { return !arrFolders.empty(); });
    folder = std::move(deepest->front());
    deepest->pop_front();
    --m_nWaiting;
    return true;
}

void FolderReadAhead::ThreadLoop() {
    DirectoryListing listing;
    std::vector<std::byte> scratch;
    Folder folder;
    while (TakeNext(folder)) {
        NoteWarmed(Warm(folder, listing, scratch));
        // Releases the location so that an idle worker holds no old descriptor open.
        folder.m_location.reset();
    }
}

bool FolderReadAhead::Warm(const Folder& folder, DirectoryListing& listing,
                           std::vector<std::byte>& scratch) const {
    const long nBlockReads = ThreadBlockReads();
    if (listing.OpenBeneath(*folder.m_location, folder.m_strPath.c_str(), m_bOneFileSystem)) {
        listing.ReadThrough(scratch, m_bQuit);
        listing.Close();
    }
    return ThreadBlockReads() != nBlockReads;
}

void FolderReadAhead::NoteWarmed(bool bFromDisk) {
    // The 32nd in-memory folder in a row puts the pool to rest until the walk reads from disk.
    if (bFromDisk || m_bAlways) {
        m_nWarmStreak.store(0, std::memory_order_relaxed);
    } else if (m_nWarmStreak.fetch_add(1, std::memory_order_relaxed) + 1 >= WARM_STREAK_TO_REST) {
        m_nWarmStreak.store(0, std::memory_order_relaxed);
        m_bTreeOnDisk.store(false, std::memory_order_relaxed);
    }
}
