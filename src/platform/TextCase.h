#pragma once

#include <string>
#include <string_view>

// Lower case by the rules of the system's character set (UTF-8): every well-formed character is mapped,
// bytes that are not UTF-8 are kept as they are, so any file name comes out as bytes of its own.
std::string LowerCaseText(std::string_view text);

// Whether the two texts are equal once both are lower-cased as above.
bool EqualsIgnoringCase(std::string_view left, std::string_view right);
