#pragma once

#include <array>
#include <cstdint>
#include <span>

// A product of the maker that the tray menu offers: its name and its web page.
struct ProductEntry {
    const char* m_pszName;
    const char* m_pszAddress;
};

// Every product the tray menu may offer.
std::span<const ProductEntry> ProductEntries();

// Two different products of the list, chosen at random from nSeed; the same seed gives the same two.
std::array<ProductEntry, 2> PickProductEntries(std::uint32_t nSeed);
