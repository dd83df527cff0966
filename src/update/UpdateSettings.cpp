#include "update/UpdateSettings.h"

#include <cerrno>
#include <cstdlib>

namespace {

// The maker's update server. The names are placeholders under the reserved .example domain until the
// product has a server of its own: a check made with them ends in the connect failure.
constexpr char UPDATE_SERVER_HOST[] = "update.quimbly.example";
constexpr char UPDATE_WEB_HOST[] = "www.quimbly.example";
constexpr char MAKER_WEB_ADDRESS[] = "http://www.quimbly.example";
constexpr long UPDATE_PORT = 80;
constexpr long SILENCE_LIMIT_MS = 30000;
// Long enough for any link, yet a server that drips its answer cannot hold the check.
constexpr long DEADLINE_MS = 60000;
constexpr long LONGEST_LIMIT_MS = 3600000;

std::string TextSetting(const char* pszVariable, const char* pszBuiltIn) {
    const char* pszValue = std::getenv(pszVariable);
    return pszValue != nullptr && *pszValue != '\0' ? pszValue : pszBuiltIn;
}

long NumberSetting(const char* pszVariable, long nLeast, long nMost, long nBuiltIn) {
    const char* pszValue = std::getenv(pszVariable);
    // Digits only: strtol alone would also take blanks and a sign.
    if (pszValue == nullptr || *pszValue < '0' || *pszValue > '9') {
        return nBuiltIn;
    }
    char* pszEnd = nullptr;
    errno = 0;
    const long nValue = std::strtol(pszValue, &pszEnd, 10);
    const bool bWhole = errno == 0 && *pszEnd == '\0';
    return bWhole && nValue >= nLeast && nValue <= nMost ? nValue : nBuiltIn;
}

} // namespace

UpdateSettings CurrentUpdateSettings() {
    UpdateSettings settings;
    settings.m_strServerHost = TextSetting("VETUSWEEP_UPDATE_HOST", UPDATE_SERVER_HOST);
    settings.m_strWebHost = TextSetting("VETUSWEEP_UPDATE_WEB_HOST", UPDATE_WEB_HOST);
    settings.m_strMakerAddress = TextSetting("VETUSWEEP_UPDATE_MAKER_ADDRESS", MAKER_WEB_ADDRESS);
    settings.m_nPort =
        static_cast<std::uint16_t>(NumberSetting("VETUSWEEP_UPDATE_PORT", 1, 65535, UPDATE_PORT));
    settings.m_silenceLimit = std::chrono::milliseconds(
        NumberSetting("VETUSWEEP_UPDATE_SILENCE_MS", 1, LONGEST_LIMIT_MS, SILENCE_LIMIT_MS));
    settings.m_deadline = std::chrono::milliseconds(
        NumberSetting("VETUSWEEP_UPDATE_DEADLINE_MS", 1, LONGEST_LIMIT_MS, DEADLINE_MS));
    return settings;
}
