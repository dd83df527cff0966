/*
 * Holds the fixed list of products the tray menu may offer and draws two different ones from it
 * with a seeded generator, so one seed gives one pair in one order.
 */
#include "ui/shell/ProductEntries.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace {

constexpr ProductEntry PRODUCT_ENTRIES[] = {
    {"Quimbly Duplicate Hunter", "https://www.quimbly.example/products/duplicate-hunter/"},
    {"Quimbly Disk Mapper", "https://www.quimbly.example/products/disk-mapper/"},
    {"Quimbly Folder Mirror", "https://www.quimbly.example/products/folder-mirror/"},
    {"Quimbly Quick Rename", "https://www.quimbly.example/products/quick-rename/"},
};

} // namespace

std::span<const ProductEntry> ProductEntries() {
    return PRODUCT_ENTRIES;
}

std::array<ProductEntry, 2> PickProductEntries(std::uint32_t nSeed) {
    std::array<ProductEntry, 2> arrPicked{};
    std::mt19937 generator(nSeed);
    // std::sample never takes one position twice, so with the four entries listed both slots are
    // filled with different products.
    std::sample(std::begin(PRODUCT_ENTRIES), std::end(PRODUCT_ENTRIES), arrPicked.begin(), arrPicked.size(),
                generator);
    // std::sample keeps the list's order; either entry may come first.
    if (std::bernoulli_distribution(0.5)(generator)) {
        std::swap(arrPicked[0], arrPicked[1]);
    }
    return arrPicked;
}
