/*
 * Tests ParallelStatusReader together with DirectoryListing. A folder is listed, and its
 * HINT_OTHER entries are sent to the reader in batches of at most MAX_BATCH_ENTRIES. Each batch
 * follows the order Begin, one Await per request in listing order, then Finish. The same reader is
 * reused across batches and rounds. Each size read must match the file system, and a file removed
 * after the listing must come back unread with ENOENT.
 */
#include "platform/ParallelStatusReader.h"

#include "TempTree.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

// Lists the folder and reads the statuses of its files through the reader in batches, awaiting them in
// listing order as the walk does; returns name -> size for each status read.
std::map<std::string, std::uint64_t> ReadSizes(const std::string& strFolder, ParallelStatusReader& reader,
                                               const std::function<void()>& beforeBegin = {}) {
    std::map<std::string, std::uint64_t> sizes;
    DirectoryListing listing;
    std::vector<std::byte> scratch;
    EXPECT_TRUE(listing.OpenPath(strFolder) && listing.ReadEntries(scratch));
    const std::vector<DirectoryListing::Entry>& arrEntries = listing.Entries();
    std::vector<ParallelStatusReader::Request> arrRequests;
    // Walks the entries in slices of MAX_BATCH_ENTRIES, reusing one request vector for every
    // batch.
    for (std::size_t nStart = 0; nStart < arrEntries.size(); nStart += DirectoryListing::MAX_BATCH_ENTRIES) {
        arrRequests.clear();
        for (std::size_t i = nStart;
             i < std::min(arrEntries.size(), nStart + DirectoryListing::MAX_BATCH_ENTRIES); ++i) {
            if (arrEntries[i].m_nHint == DirectoryListing::HINT_OTHER) {
                // The name points into the listing's entry, which lives until this function
                // returns.
                arrRequests.push_back({arrEntries[i].m_name.data(), false, {}, 0, false});
            }
        }
        // Runs before every Begin, so a change made here lands after the listing but before any
        // status in the batch is read.
        if (beforeBegin) {
            beforeBegin();
        }
        reader.Begin(listing, arrRequests);
        for (auto& request : arrRequests) {
            reader.Await(request);
            if (request.m_bRead) {
                sizes[request.m_pszName] = request.m_status.m_nSize;
            } else {
                // Only a file that has vanished is expected to fail.
                EXPECT_EQ(request.m_nError, ENOENT) << request.m_pszName;
            }
        }
        // Finish comes after every request is awaited and before the vector is cleared for the
        // next batch.
        reader.Finish(arrRequests);
    }
    return sizes;
}

TEST(ParallelStatusReader, ReadsEveryFileOfManyBatchesExactlyAsTheFileSystemSays) {
    const TempTree tree;
    // Each file i is written with i bytes, so its size identifies it.
    constexpr int FILE_COUNT = 3000;
    for (int i = 0; i < FILE_COUNT; ++i) {
        tree.AddFile("many/file-with-a-longish-name-" + std::to_string(i), static_cast<std::uint64_t>(i));
    }
    ParallelStatusReader reader;
    // Three rounds check that one reader keeps working after earlier batches have finished.
    for (int nRound = 0; nRound < 3; ++nRound) {
        const auto sizes = ReadSizes(tree.Path("many"), reader);
        ASSERT_EQ(sizes.size(), static_cast<std::size_t>(FILE_COUNT));
        for (int i = 0; i < FILE_COUNT; ++i) {
            EXPECT_EQ(sizes.at("file-with-a-longish-name-" + std::to_string(i)),
                      static_cast<std::uint64_t>(i));
        }
    }
}

TEST(ParallelStatusReader, AFileGoneSinceTheListingIsReportedUnread) {
    const TempTree tree;
    for (int i = 0; i < 10; ++i) {
        tree.AddFile("few/f" + std::to_string(i), 7);
    }
    ParallelStatusReader reader;
    // f3 is unlinked before Begin, so only nine sizes come back and f3 is reported with ENOENT.
    const auto sizes = ReadSizes(tree.Path("few"), reader, [&tree] { unlink(tree.Path("few/f3").c_str()); });
    EXPECT_EQ(sizes.size(), 9u);
    EXPECT_EQ(sizes.count("f3"), 0u);
}

} // namespace
