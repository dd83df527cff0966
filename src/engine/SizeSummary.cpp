/*
 * Formats byte counts in B, KB, MB or GB for summaries such as a file count with its total size.
 */
#include "engine/SizeSummary.h"

#include <array>

namespace {

constexpr std::uint64_t KB = 1024;
constexpr std::array<const char*, 3> UNIT_NAMES = {"KB", "MB", "GB"};

// nBytes in tenths of nUnit, rounded half up; exact for every 64-bit size.
std::uint64_t Tenths(std::uint64_t nBytes, std::uint64_t nUnit) {
    // Divides before multiplying, so no product overflows: 1536 bytes in KB gives 10 + (512*10 +
    // 512)/1024 = 15, shown as "1.5 KB".
    return nBytes / nUnit * 10 + (nBytes % nUnit * 10 + nUnit / 2) / nUnit;
}

} // namespace

std::string ByteSizeText(std::uint64_t nBytes) {
    if (nBytes < KB) {
        return std::to_string(nBytes) + " B";
    }
    std::uint64_t nUnit = KB;
    std::size_t nUnitIndex = 0;
    // 1048575 bytes is 10240 tenths of KB, so the loop moves on and the size shows as "1.0 MB".
    while (nUnitIndex + 1 < UNIT_NAMES.size() && Tenths(nBytes, nUnit) >= KB * 10) {
        nUnit *= KB;
        ++nUnitIndex;
    }
    const std::uint64_t nTenths = Tenths(nBytes, nUnit);
    return std::to_string(nTenths / 10) + '.' + std::to_string(nTenths % 10) + ' ' + UNIT_NAMES[nUnitIndex];
}

std::string FileCountAndSizeText(std::int64_t nCount, std::uint64_t nBytes) {
    return std::to_string(nCount) + (nCount == 1 ? " file, " : " files, ") + ByteSizeText(nBytes);
}
