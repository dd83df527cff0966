/*
 * Lower-cases text with a fast path for pure ASCII. Otherwise it makes a per-code-point pass that
 * maps each decoded character through towlower_l in a C.UTF-8 locale created once.
 */
#include "platform/TextCase.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <locale.h>
#include <wctype.h>

namespace {

locale_t Utf8Locale() {
    // Created on first use and kept for the program's life; it is null when the system lacks that
    // locale.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char32_t LowerCodePoint(char32_t codePoint) {
    const locale_t locale = Utf8Locale();
    if (locale == static_cast<locale_t>(nullptr)) {
        // Without the locale only ASCII letters are mapped; every other code point passes
        // unchanged.
        return codePoint < 0x80 ? static_cast<char32_t>(LowerAscii(static_cast<char>(codePoint))) : codePoint;
    }
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(codePoint), locale));
}

} // namespace

std::string LowerCaseText(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    if (IsAscii(text)) {
        std::transform(text.begin(), text.end(), std::back_inserter(lower), LowerAscii);
        return lower;
    }
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t nLength = DecodeUtf8(text, codePoint);
        // A byte that does not start a well-formed sequence is copied alone, and decoding resumes
        // at the next byte, so a stray 0xFF stays 0xFF.
        if (nLength == 0) {
            lower += text[0];
            text.remove_prefix(1);
        } else {
            AppendUtf8(lower, LowerCodePoint(codePoint));
            text.remove_prefix(nLength);
        }
    }
    return lower;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    if (IsAscii(left) && IsAscii(right)) {
        return left.size() == right.size() &&
               std::equal(left.begin(), left.end(), right.begin(),
                          [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
    }
    return LowerCaseText(left) == LowerCaseText(right);
}
