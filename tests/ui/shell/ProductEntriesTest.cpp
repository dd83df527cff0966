/*
 * Checks the list of entries: there are at least two, and each has a non-empty, unique name and an
 * https address. PickProductEntries must return two different entries, and the same pair again for
 * the same seed.
 */
#include "ui/shell/ProductEntries.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(ProductEntriesTest, EveryEntryHasANameAndASecureWebPage) {
    ASSERT_GE(ProductEntries().size(), 2u);
    std::set<std::string> setNames;
    for (const ProductEntry& entry : ProductEntries()) {
        EXPECT_FALSE(std::string(entry.m_pszName).empty());
        EXPECT_TRUE(std::string(entry.m_pszAddress).starts_with("https://")) << entry.m_pszAddress;
        setNames.insert(entry.m_pszName);
    }
    EXPECT_EQ(setNames.size(), ProductEntries().size());
}

TEST(ProductEntriesTest, PicksTwoDifferentEntriesEachOfThemInEitherPlace) {
    std::set<std::string> setFirst;
    std::set<std::string> setSecond;
    for (std::uint32_t nSeed = 0; nSeed < 200; ++nSeed) {
        const auto arrPicked = PickProductEntries(nSeed);
        EXPECT_STRNE(arrPicked[0].m_pszName, arrPicked[1].m_pszName) << nSeed;
        setFirst.insert(arrPicked[0].m_pszName);
        setSecond.insert(arrPicked[1].m_pszName);
        const auto arrAgain = PickProductEntries(nSeed);
        EXPECT_STREQ(arrAgain[0].m_pszName, arrPicked[0].m_pszName);
        EXPECT_STREQ(arrAgain[1].m_pszName, arrPicked[1].m_pszName);
    }
    // Over seeds 0 to 199, each set must reach the full count, so every entry shows up in both
    // places.
    EXPECT_EQ(setFirst.size(), ProductEntries().size());
    EXPECT_EQ(setSecond.size(), ProductEntries().size());
}

} // namespace
