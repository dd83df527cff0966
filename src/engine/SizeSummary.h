#pragma once

#include <cstdint>
#include <string>

// A size in the units of the search form: whole bytes below 1 KB ("1023 B"), else KB, MB or GB with one
// decimal, rounded half up, in the largest of them that keeps the figure at 1.0 or more ("1.4 GB");
// KB = 1024 bytes. A figure that rounds to 1024.0 goes to the next unit; GB is the largest.
std::string ByteSizeText(std::uint64_t nBytes);
// "1 file, 300 B", "12 files, 1.4 GB".
std::string FileCountAndSizeText(std::int64_t nCount, std::uint64_t nBytes);
