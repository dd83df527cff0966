#pragma once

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
    // Empties the six result arrays and releases their storage.
    void ClearResults();
    // Appends one row with mark 0; identity is the file's as it was examined, nLocationLength the bytes
    // of strFolder that name the location it was found under ("/" when 0).
    void AppendResult(std::string strName, std::string strType, std::string strDate, std::string strFolder,
                      std::uint64_t nSize, FileIdentity identity, std::uint32_t nLocationLength = 0);
    // Removes row nRow from every array; the rows after it move up by one.
    void RemoveResult(std::int32_t nRow);
    // Removes every row whose flag is set, in one pass; the others keep their order.
    void RemoveResults(const std::vector<bool>& arrRemove);
    // Number of rows in the result table.
    std::int32_t ResultCount() const { return static_cast<std::int32_t>(m_arrNames.size()); }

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
    std::vector<std::string> m_arrNames;
    std::vector<std::string> m_arrTypes;
    std::vector<std::string> m_arrDates;
    std::vector<std::string> m_arrFolders;
    std::vector<std::int32_t> m_arrMarks;
    std::vector<std::uint64_t> m_arrSizes;
    // Not shown: lets the delete worker refuse a file other than the one the search listed.
    std::vector<FileIdentity> m_arrIdentities;
    // Not shown: how many bytes of the row's folder text, its final "/" included, name the location the
    // search was given. The deletion follows links in that part only, as the search did.
    std::vector<std::uint32_t> m_arrLocationLengths;
    // Where the notices of LoadSettings and SaveSettings go; none are shown without one.
    IMessageSink* m_pMessageSink = nullptr;

private:
    std::string SettingsPath() const;
    void ShowError(const std::string& strText) const;
    void ShowOpenError(int nCause) const;

    // Applies visit to every column of the result table, so that no operation forgets one.
    template <typename Visit> void ForEachResultColumn(Visit visit);
};

// The program's single instance.
CAppData& TheAppData();
