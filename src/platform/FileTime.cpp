#include "platform/FileTime.h"

namespace {

constexpr std::int64_t TICKS_PER_SECOND = 10000000;
constexpr std::int64_t EARLIEST_SECONDS = -FILETIME_UNIX_EPOCH / TICKS_PER_SECOND;
// Keeps the multiplication below inside 64 bits; far beyond any real stamp.
constexpr std::int64_t LATEST_SECONDS = 900000000000;

} // namespace

FileTime FileTimeFromUnix(std::int64_t nSeconds, std::uint32_t nNanoseconds) {
    if (nSeconds < EARLIEST_SECONDS) {
        return 0;
    }
    if (nSeconds > LATEST_SECONDS) {
        nSeconds = LATEST_SECONDS;
    }
    return static_cast<FileTime>(nSeconds * TICKS_PER_SECOND + nNanoseconds / 100 + FILETIME_UNIX_EPOCH);
}
