#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Length of the well-formed UTF-8 sequence at the start of text, with its code point; 0 when the first
// byte starts no well-formed sequence (overlong forms and surrogates included). text must not be empty.
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint);

// Appends the UTF-8 form of codePoint.
void AppendUtf8(std::string& out, char32_t codePoint);
