/*
 * Checks that ByteSizeText writes a size in the largest unit up to GB that keeps it at one or
 * more, with one decimal, and that FileCountAndSizeText puts a file count before it.
 */
#include "engine/SizeSummary.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeSummary, SizesTakeTheLargestUnitThatKeepsThemAtOneOrMore) {
    constexpr std::uint64_t KB = 1024;
    constexpr std::uint64_t MB = KB * KB;
    constexpr std::uint64_t GB = MB * KB;
    // Worked example: 1075/1024 is about 1.0498, giving "1.0", while 1076/1024 is about 1.0508,
    // giving "1.1". GB is the last unit, so the largest count stays in GB.
    const std::pair<std::uint64_t, const char*> arrCases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {KB, "1.0 KB"},
        {KB + 51, "1.0 KB"},
        {KB + 52, "1.1 KB"},
        {1536, "1.5 KB"},
        // Just under a megabyte: 1023.9 KB still, then rounding reaches 1024.0 and takes the next unit.
        {MB - 103, "1023.9 KB"},
        {MB - 51, "1.0 MB"},
        {MB, "1.0 MB"},
        {GB - 1, "1.0 GB"},
        {GB * 14 / 10, "1.4 GB"},
        {GB * 4096, "4096.0 GB"},
        {18446744073709551615ULL, "17179869184.0 GB"},
    };
    for (const auto& [nBytes, pszText] : arrCases) {
        EXPECT_EQ(ByteSizeText(nBytes), pszText) << nBytes;
    }
}

// Only a count of 1 says "file", and 0 says "files".
TEST(SizeSummary, CountsSayFileOrFiles) {
    EXPECT_EQ(FileCountAndSizeText(1, 300), "1 file, 300 B");
    EXPECT_EQ(FileCountAndSizeText(12, 1503238553), "12 files, 1.4 GB");
    EXPECT_EQ(FileCountAndSizeText(0, 0), "0 files, 0 B");
}

} // namespace
