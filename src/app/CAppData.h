#pragma once

#include "app/CResultTable.h"
#include "app/IMessageSink.h"
#include "platform/FileIdentity.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The process's shared state: preferences, the job protocol, the search locations and the result table
// of the last search. One instance lives for the whole run (TheAppData); tests make their own.
class CAppData final {
public:
    enum Job : std::int32_t { JOB_NONE = 0, JOB_SEARCH = 1, JOB_DELETE = 2 };

    CAppData() = default;
    CAppData(const CAppData&) = delete;
    CAppData& operator=(const CAppData&) = delete;

    // Sets the nine preferences to their defaults and the job protocol to idle.
    void SetDefaultSettings();
    // Reads settings.dat of the installation folder into the preferences. Without the file: the defaults,
    // silently, and false. A file that cannot be opened or is no settings file: a notice, nothing
    // changed, and false.
    bool LoadSettings();
    // Writes the preferences to settings.dat, replacing it whole; false, with a notice, when that fails,
    // the old file then left as it was.
    bool SaveSettings();
    // Replaces the stored digest with the password's: 64 uppercase hexadecimal digits of its SHA-256.
    void SetPassword(const std::string& strPassword);
    // Whether the password's digest equals the stored one, compared in full.
    bool VerifyPassword(const std::string& strPassword) const;

    std::string m_strInstallDir;
    std::int32_t m_nWindowLeft = 0;
    std::int32_t m_nWindowTop = 0;
    std::int32_t m_nWindowWidth = 0;
    std::int32_t m_nWindowHeight = 0;
    std::int32_t m_nShowState = 0;
    std::int32_t m_nDividerPos = 0;
    std::uint8_t m_bPasswordProtect = 0;
    std::string m_strPasswordDigest;
    std::uint8_t m_bStartWithWindows = 0;
    // Read by the user-interface thread while a worker changes them.
    std::atomic<std::int32_t> m_nRequestedJob = JOB_NONE;
    std::atomic<std::int32_t> m_nActivity = JOB_NONE;
    std::atomic<std::int64_t> m_nFoundCount = 0;
    std::vector<std::string> m_arrLocations;
    // The rows of the last search.
    CResultTable m_results;
    // Where the notices of LoadSettings and SaveSettings go; none are shown without one.
    IMessageSink* m_pMessageSink = nullptr;

private:
    std::string SettingsPath() const;
    void ShowError(const std::string& strText) const;
    void ShowOpenError(int nCause) const;
};

// The program's single instance.
CAppData& TheAppData();
