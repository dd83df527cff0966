/*
 * Writes the text of .trashinfo files, escaping the recorded path byte by byte.
 */
#include "platform/TrashInfo.h"

#include "platform/LocalTime.h"

namespace {

bool IsKeptAsIs(unsigned char nByte) {
    return (nByte >= 'A' && nByte <= 'Z') || (nByte >= 'a' && nByte <= 'z') ||
           (nByte >= '0' && nByte <= '9') || nByte == '-' || nByte == '.' || nByte == '_' || nByte == '~' ||
           nByte == '/';
}

} // namespace

std::string PercentEncodedPath(const std::string& strPath) {
    static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    std::string strEncoded;
    strEncoded.reserve(strPath.size());
    for (const char ch : strPath) {
        const auto nByte = static_cast<unsigned char>(ch);
        // Letters, digits, -._~ and '/' pass unchanged; every other byte, UTF-8 bytes included,
        // becomes % and two upper-case hex digits, so a space gives %20 and the bytes C3 A9 give
        // %C3%A9.
        if (IsKeptAsIs(nByte)) {
            strEncoded += ch;
        } else {
            strEncoded += '%';
            strEncoded += HEX_DIGITS[nByte >> 4];
            strEncoded += HEX_DIGITS[nByte & 0x0F];
        }
    }
    return strEncoded;
}

std::string TrashInfoText(const std::string& strPath, std::int64_t tDeleted) {
    // The header, Path and DeletionDate lines each end with a newline, the last one included.
    return "[Trash Info]\nPath=" + PercentEncodedPath(strPath) +
           "\nDeletionDate=" + FormatLocalTime(tDeleted, "%Y-%m-%dT%H:%M:%S") + "\n";
}
