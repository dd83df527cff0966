#pragma once

#include <string>
#include <utility>
#include <vector>

// Installer records: what the install step leaves for the program to look up later (its installation
// folder), one file of "Name=Value" lines per product code, named after the code.
inline constexpr int INSTALLER_RECORD_OK = 0;
// No record for the product code.
inline constexpr int INSTALLER_RECORD_UNKNOWN_PRODUCT = 1;
// The record holds no line of that name.
inline constexpr int INSTALLER_RECORD_UNKNOWN_PROPERTY = 2;
// The record is there but cannot be read.
inline constexpr int INSTALLER_RECORD_UNREADABLE = 3;
// The folder or the record cannot be written.
inline constexpr int INSTALLER_RECORD_UNWRITABLE = 4;
// A product code that is no braced GUID, or a name or value that a record line cannot hold.
inline constexpr int INSTALLER_RECORD_BAD_ARGUMENT = 5;

// The folder of the records, ending with '/': $VETUSWEEP_INSTALLER_RECORDS when set, else
// vetusweep/installer/ in the user's XDG data folder ($XDG_DATA_HOME when absolute, else ~/.local/share).
std::string InstallerRecordFolder();

// Sets strValue to the value of the record's first line named strProperty, exactly as stored; gives
// INSTALLER_RECORD_OK, or the code of what failed with strValue left as it was.
int QueryProductProperty(const std::string& strProductCode, const std::string& strProperty,
                         std::string& strValue);

// Writes the product's record whole with these lines in this order, replacing any former one; makes the
// folder when missing. Gives INSTALLER_RECORD_OK, or the code of what failed with nothing written.
int WriteInstallerRecord(const std::string& strProductCode,
                         const std::vector<std::pair<std::string, std::string>>& arrProperties);
