// Feeds arbitrary bytes to the settings.dat reader. Whatever it accepts must come out of a save and a
// second read unchanged.
#include "app/CAppData.h"
#include "app/SettingsFormat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Compares all nine preferences that SetDefaultSettings sets; the job state, locations and results
// are left out.
bool SamePreferences(const CAppData& left, const CAppData& right) {
    return left.m_nWindowLeft == right.m_nWindowLeft && left.m_nWindowTop == right.m_nWindowTop &&
           left.m_nWindowWidth == right.m_nWindowWidth && left.m_nWindowHeight == right.m_nWindowHeight &&
           left.m_nShowState == right.m_nShowState && left.m_nDividerPos == right.m_nDividerPos &&
           left.m_bStartWithWindows == right.m_bStartWithWindows &&
           left.m_bPasswordProtect == right.m_bPasswordProtect &&
           left.m_strPasswordDigest == right.m_strPasswordDigest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::string_view bytes(reinterpret_cast<const char*>(pData), nSize);
    CAppData loaded;
    // Starts from the defaults, so fields the decoder does not write still hold defined values.
    loaded.SetDefaultSettings();
    // Every verdict except WrongFile counts as accepted, and that input must then survive the
    // round trip.
    if (DecodeSettings(bytes, loaded) == SettingsVerdict::WrongFile) {
        return 0;
    }
    CAppData reloaded;
    // The re-encoded bytes must give exactly Read, not merely something other than WrongFile, and
    // equal preferences.
    if (DecodeSettings(EncodeSettings(loaded), reloaded) != SettingsVerdict::Read ||
        !SamePreferences(loaded, reloaded)) {
        __builtin_trap();
    }
    return 0;
}
