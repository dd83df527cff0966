/*
 * Keeps the preferences in settings.dat under the installation folder and checks passwords by
 * their digest. LoadSettings and SaveSettings go through the locked-file helpers and the settings
 * codec, and report failures through the message sink when one is set. SetPassword and
 * VerifyPassword share PasswordDigest, so the stored value is a digest and never the password.
 * TheAppData hands out one function-local static instance.
 */
#include "app/CAppData.h"

#include "app/PromptCodes.h"
#include "app/SettingsFormat.h"
#include "platform/LockedFile.h"
#include "platform/Sha256.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

// The stored form of a password: its SHA-256 as 64 uppercase hexadecimal digits; empty if the digest
// cannot be computed, which no password then verifies against.
std::string PasswordDigest(const std::string& strPassword) {
    const auto digest = Sha256(strPassword);
    std::string strDigest;
    if (!digest) {
        return strDigest;
    }
    // Each byte gives two digits, so 0x0A becomes "0A"; szHex holds the two digits and the
    // terminator.
    for (const std::uint8_t nByte : *digest) {
        char szHex[3];
        std::snprintf(szHex, sizeof szHex, "%02X", nByte);
        strDigest += szHex;
    }
    return strDigest;
}

} // namespace

void CAppData::SetDefaultSettings() {
    m_nWindowLeft = 20;
    m_nWindowTop = 20;
    m_nWindowWidth = 650;
    m_nWindowHeight = 450;
    m_nShowState = 1;
    m_nDividerPos = 140;
    m_bPasswordProtect = 0;
    m_strPasswordDigest.clear();
    m_bStartWithWindows = 0;
    m_nRequestedJob = JOB_NONE;
    m_nActivity = JOB_NONE;
}

std::string CAppData::SettingsPath() const {
    // The file name is appended directly, so m_strInstallDir must already end with a separator.
    return m_strInstallDir + "settings.dat";
}

void CAppData::ShowError(const std::string& strText) const {
    if (m_pMessageSink != nullptr) {
        m_pMessageSink->ShowMessageBox("Error", "", strText, IDI_BOX_EXCLAMATION);
    }
}

void CAppData::ShowOpenError(int nCause) const {
    ShowError("Could not open file \"" + SettingsPath() + "\", open error " + std::to_string(nCause));
}

bool CAppData::LoadSettings() {
    struct stat status {};
    // Any stat failure, a missing file included, takes the defaults and shows no notice.
    if (stat(SettingsPath().c_str(), &status) != 0) {
        SetDefaultSettings();
        return false;
    }
    std::string strBytes;
    // A read failure leaves the preferences exactly as they were before the call.
    if (const int nCause = ReadLockedFile(SettingsPath(), strBytes); nCause != FILE_CAUSE_NONE) {
        ShowOpenError(nCause);
        return false;
    }
    // Only WrongFile is refused; every other verdict counts as loaded, with DecodeSettings having
    // already written into *this.
    if (DecodeSettings(strBytes, *this) == SettingsVerdict::WrongFile) {
        ShowError("Wrong settings.dat");
        return false;
    }
    return true;
}

bool CAppData::SaveSettings() {
    if (const int nCause = ReplaceLockedFile(SettingsPath(), EncodeSettings(*this));
        nCause != FILE_CAUSE_NONE) {
        ShowOpenError(nCause);
        return false;
    }
    return true;
}

void CAppData::SetPassword(const std::string& strPassword) {
    m_strPasswordDigest = PasswordDigest(strPassword);
}

bool CAppData::VerifyPassword(const std::string& strPassword) const {
    const std::string strDigest = PasswordDigest(strPassword);
    // An empty digest never verifies, so a failed hash cannot match a stored digest that has been
    // cleared.
    return !strDigest.empty() && strDigest == m_strPasswordDigest;
}

CAppData& TheAppData() {
    // Built on the first call and shared by every later one; the language runs this initialization
    // only once, even when threads reach the first call together.
    static CAppData appData;
    return appData;
}
