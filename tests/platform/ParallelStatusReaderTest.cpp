#include "platform/ParallelStatusReader.h"

#include "TempTree.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

// Lists every batch of the folder and reads the statuses of its files through the reader, awaiting
// them in listing order as the walk does; returns name -> size for each status read.
std::map<std::string, std::uint64_t> ReadSizes(const std::string& strFolder, ParallelStatusReader& reader,
                                               const std::function<void()>& beforeBegin = {}) {
    std::map<std::string, std::uint64_t> sizes;
    DirectoryListing listing = DirectoryListing::OpenPath(strFolder);
    std::vector<DirectoryListing::Entry> arrEntries;
    std::vector<ParallelStatusReader::Request> arrRequests;
    while (listing.NextBatch(arrEntries)) {
        arrRequests.clear();
        for (const auto& entry : arrEntries) {
            if (entry.m_nHint == DirectoryListing::HINT_OTHER) {
                arrRequests.push_back({entry.m_name.data(), false, {}, false});
            }
        }
        if (beforeBegin) {
            beforeBegin();
        }
        reader.Begin(listing, arrRequests);
        for (auto& request : arrRequests) {
            reader.Await(request);
            if (request.m_bRead) {
                sizes[request.m_pszName] = request.m_status.m_nSize;
            }
        }
        reader.Finish(arrRequests);
    }
    return sizes;
}

TEST(ParallelStatusReader, ReadsEveryFileOfManyBatchesExactlyAsTheFileSystemSays) {
    const TempTree tree;
    constexpr int FILE_COUNT = 3000;
    for (int i = 0; i < FILE_COUNT; ++i) {
        tree.AddFile("many/file-with-a-longish-name-" + std::to_string(i), static_cast<std::uint64_t>(i));
    }
    ParallelStatusReader reader;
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
    const auto sizes = ReadSizes(tree.Path("few"), reader, [&tree] { unlink(tree.Path("few/f3").c_str()); });
    EXPECT_EQ(sizes.size(), 9u);
    EXPECT_EQ(sizes.count("f3"), 0u);
}

} // namespace
