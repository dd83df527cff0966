/*
 * Converts the program's preferences to and from the settings file's bytes. EncodeSettings writes
 * the signature with its zero byte, the six window values as 32-bit little-endian words, the two
 * flag bytes, then the digest's length and its text. DecodeSettings checks the signature and has
 * FieldReader take the fields in that same order into a SettingsFields, where each field past the
 * end of the bytes stays empty. It checks the digest length before touching appData, then copies
 * only the values that were present.
 */
#include "app/SettingsFormat.h"

#include "app/CAppData.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The 37 characters and their zero byte.
constexpr std::string_view SIGNATURE{"VeltrumSweepCascader settings.dat 1.0", 38};
// Smallest divider position a decoded file can leave in appData.
constexpr std::int32_t DIVIDER_MINIMUM = 140;
// Longest digest accepted, in bytes; a larger length field makes the whole file a wrong file.
constexpr std::uint32_t DIGEST_MAXIMUM = 64;

// Writes the lowest byte first, so 0x01020304 appends 04 03 02 01, the order FieldReader::Int32
// reads back.
void AppendInt32(std::string& strBytes, std::uint32_t nValue) {
    for (int nShift = 0; nShift < 32; nShift += 8) {
        strBytes += static_cast<char>((nValue >> nShift) & 0xFF);
    }
}

// Reads the file's fields in order; each read is empty once the bytes run out.
class FieldReader final {
public:
    explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}

    // Builds the word from the highest-addressed byte down, so bytes 04 03 02 01 give 0x01020304.
    // With fewer than four bytes left it drops them all, so every later read is empty and the
    // digest is empty too.
    std::optional<std::uint32_t> Int32() {
        if (m_bytes.size() < 4) {
            m_bytes = {};
            return std::nullopt;
        }
        std::uint32_t nValue = 0;
        for (int i = 3; i >= 0; --i) {
            nValue = (nValue << 8) | static_cast<std::uint8_t>(m_bytes[static_cast<std::size_t>(i)]);
        }
        m_bytes.remove_prefix(4);
        return nValue;
    }

    std::optional<std::uint8_t> Byte() {
        if (m_bytes.empty()) {
            return std::nullopt;
        }
        const auto nValue = static_cast<std::uint8_t>(m_bytes[0]);
        m_bytes.remove_prefix(1);
        return nValue;
    }

    std::string_view Rest() const { return m_bytes; }

private:
    std::string_view m_bytes;
};

// The values of one file, each present only when the file reaches it.
struct SettingsFields {
    // In the order EncodeSettings writes them: left, top, width, height, show state, divider
    // position.
    std::array<std::optional<std::uint32_t>, 6> m_arrWindow;
    std::optional<std::uint8_t> m_bStartWithWindows;
    std::optional<std::uint8_t> m_bPasswordProtect;
    std::optional<std::uint32_t> m_nDigestLength;
    // Everything after the length field; it may be longer or shorter than the stored length, which
    // DecodeSettings checks.
    std::string_view m_digest;
};

// Reads strictly in file order; once a read comes up short, each later field is empty as well.
SettingsFields ReadFields(std::string_view afterSignature) {
    FieldReader reader(afterSignature);
    SettingsFields fields;
    for (auto& value : fields.m_arrWindow) {
        value = reader.Int32();
    }
    fields.m_bStartWithWindows = reader.Byte();
    fields.m_bPasswordProtect = reader.Byte();
    fields.m_nDigestLength = reader.Int32();
    fields.m_digest = reader.Rest();
    return fields;
}

// Converts only a present value, so an absent one leaves the preference as it was; the unsigned
// window words become signed again, so 0xFFFFFFFF gives -1.
template <typename Value, typename Field> void AssignIfRead(Field& field, const std::optional<Value>& value) {
    if (value) {
        field = static_cast<Field>(*value);
    }
}

} // namespace

// The signed values are cast to unsigned so that negative coordinates keep their bits, e.g. -1 is
// written as FF FF FF FF.
std::string EncodeSettings(const CAppData& appData) {
    std::string strBytes(SIGNATURE);
    for (const std::int32_t nValue : {appData.m_nWindowLeft, appData.m_nWindowTop, appData.m_nWindowWidth,
                                      appData.m_nWindowHeight, appData.m_nShowState, appData.m_nDividerPos}) {
        AppendInt32(strBytes, static_cast<std::uint32_t>(nValue));
    }
    strBytes += static_cast<char>(appData.m_bStartWithWindows);
    strBytes += static_cast<char>(appData.m_bPasswordProtect);
    AppendInt32(strBytes, static_cast<std::uint32_t>(appData.m_strPasswordDigest.size()));
    return strBytes + appData.m_strPasswordDigest;
}

SettingsVerdict DecodeSettings(std::string_view bytes, CAppData& appData) {
    if (!bytes.starts_with(SIGNATURE)) {
        return SettingsVerdict::WrongFile;
    }
    const SettingsFields fields = ReadFields(bytes.substr(SIGNATURE.size()));
    // A file that ends before the length field counts as length 0, which gives an empty digest
    // rather than a wrong file.
    const std::uint32_t nLength = fields.m_nDigestLength.value_or(0);
    // Both checks come before any assignment, so a rejected file changes nothing; e.g. a length of
    // 65, or a length of 10 with 6 bytes left, is WrongFile.
    if (nLength > DIGEST_MAXIMUM || nLength > fields.m_digest.size()) {
        return SettingsVerdict::WrongFile;
    }
    // Pointers in the same order as m_arrWindow, so index i pairs each read value with its
    // preference.
    std::int32_t* const WINDOW[6] = {&appData.m_nWindowLeft,   &appData.m_nWindowTop, &appData.m_nWindowWidth,
                                     &appData.m_nWindowHeight, &appData.m_nShowState, &appData.m_nDividerPos};
    for (std::size_t i = 0; i < fields.m_arrWindow.size(); ++i) {
        AssignIfRead(*WINDOW[i], fields.m_arrWindow[i]);
    }
    // Applied after the reads, so it also raises a divider position that the file did not reach;
    // 100 becomes 140.
    appData.m_nDividerPos = std::max(appData.m_nDividerPos, DIVIDER_MINIMUM);
    AssignIfRead(appData.m_bStartWithWindows, fields.m_bStartWithWindows);
    // Any byte but 0 is protection on, here once, so that whatever asks whether the program is protected
    // gets one answer.
    if (fields.m_bPasswordProtect) {
        appData.m_bPasswordProtect = *fields.m_bPasswordProtect != 0 ? 1 : 0;
    }
    // Bytes past the stated length are ignored.
    const std::string_view digest = fields.m_digest.substr(0, nLength);
    // The stored text ends at its first zero byte, if any.
    appData.m_strPasswordDigest = std::string(digest.substr(0, digest.find('\0')));
    return SettingsVerdict::Read;
}
