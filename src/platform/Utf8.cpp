/*
 * Decodes one UTF-8 character from the front of a text, and encodes a code point as UTF-8.
 */
#include "platform/Utf8.h"

std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
    // The text must hold at least one byte, since text[0] is read before any size check.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t nLength = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // Leads from 0x80 to 0xC1 and above 0xF4 are refused outright: they are continuation bytes, or
    // leads that could only give overlong forms or values above 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        nLength = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nLength = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nLength = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < nLength) {
        return 0;
    }
    for (std::size_t i = 1; i < nLength; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool bSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The minimum catches overlong forms the lead check let through: E0 80 80 decodes to 0, below
    // 0x800, and gives 0. Surrogates and values above 0x10FFFF are refused as well.
    return (codePoint < minimum || codePoint > 0x10FFFF || bSurrogate) ? 0 : nLength;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    // Writes 1 to 4 bytes chosen by the code point's range; the value is not checked, so it must
    // be a valid code point such as DecodeUtf8 gives.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}
