/*
 * Keeps one plain-text record per product code in a folder taken from the environment or from XDG.
 * IsProductCode guards both entry points, so the code can be used as a file name.
 * WriteInstallerRecord checks every property before touching the disk, then makes the folder and
 * replaces the file whole. QueryProductProperty reads the file with ReadRecord and returns the
 * value of the first matching line.
 */
#include "platform/InstallerRecord.h"

#include "platform/LockedFile.h"
#include "platform/PrivateFolders.h"
#include "platform/XdgFolders.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} in hexadecimal digits; a code of this shape is also a safe
// file name.
bool IsProductCode(std::string_view code) {
    static constexpr std::string_view SHAPE = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (code.size() != SHAPE.size()) {
        return false;
    }
    for (std::size_t i = 0; i < SHAPE.size(); ++i) {
        const bool bMatch =
            SHAPE[i] == 'X' ? std::isxdigit(static_cast<unsigned char>(code[i])) != 0 : code[i] == SHAPE[i];
        if (!bMatch) {
            return false;
        }
    }
    return true;
}

bool HoldsLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

int ReadRecord(const std::string& strPath, std::string& strText) {
    // O_NONBLOCK keeps the open from waiting on a FIFO; fstat then rejects anything that is not a
    // regular file.
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing record folder and a missing file are both reported as an unknown product.
        return errno == ENOENT || errno == ENOTDIR ? INSTALLER_RECORD_UNKNOWN_PRODUCT
                                                   : INSTALLER_RECORD_UNREADABLE;
    }
    struct stat status {};
    int nResult = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? INSTALLER_RECORD_OK
                                                                     : INSTALLER_RECORD_UNREADABLE;
    char szBlock[4096];
    // read returns 0 at the end of the file. A failure with EINTR is retried, and any other
    // failure stops the loop as unreadable.
    for (ssize_t nRead; nResult == INSTALLER_RECORD_OK && (nRead = read(fd, szBlock, sizeof szBlock)) != 0;) {
        if (nRead > 0) {
            strText.append(szBlock, static_cast<std::size_t>(nRead));
        } else if (errno != EINTR) {
            nResult = INSTALLER_RECORD_UNREADABLE;
        }
    }
    close(fd);
    return nResult;
}

} // namespace

std::string InstallerRecordFolder() {
    const char* pszFolder = std::getenv("VETUSWEEP_INSTALLER_RECORDS");
    // An empty variable counts as unset.
    return pszFolder == nullptr || *pszFolder == '\0' ? XdgDataHome() + "vetusweep/installer/"
                                                      : FolderWithSlash(pszFolder);
}

int QueryProductProperty(const std::string& strProductCode, const std::string& strProperty,
                         std::string& strValue) {
    if (!IsProductCode(strProductCode)) {
        return INSTALLER_RECORD_BAD_ARGUMENT;
    }
    std::string strText;
    if (const int nResult = ReadRecord(InstallerRecordFolder() + strProductCode, strText);
        nResult != INSTALLER_RECORD_OK) {
        return nResult;
    }
    // The '=' is part of the prefix, so asking for "Path" does not match the line "PathX=...".
    // Example: the line "Path=/opt/x" gives "/opt/x". The match is case-sensitive.
    const std::string strPrefix = strProperty + "=";
    for (std::size_t nStart = 0; nStart < strText.size();) {
        // A last line with no '\n' ends at the end of the text, and nEnd + 1 then ends the loop.
        const std::size_t nEnd = std::min(strText.find('\n', nStart), strText.size());
        const std::string_view line = std::string_view(strText).substr(nStart, nEnd - nStart);
        if (line.starts_with(strPrefix)) {
            strValue = line.substr(strPrefix.size());
            return INSTALLER_RECORD_OK;
        }
        nStart = nEnd + 1;
    }
    return INSTALLER_RECORD_UNKNOWN_PROPERTY;
}

int WriteInstallerRecord(const std::string& strProductCode,
                         const std::vector<std::pair<std::string, std::string>>& arrProperties) {
    if (!IsProductCode(strProductCode)) {
        return INSTALLER_RECORD_BAD_ARGUMENT;
    }
    std::string strText;
    for (const auto& [strName, strValue] : arrProperties) {
        // A name holding '=' or a line break, or a value holding a line break, could not be
        // matched as one line by QueryProductProperty. A value may hold '=', because the query
        // takes everything after the prefix.
        if (strName.empty() || strName.find('=') != std::string::npos || HoldsLineEnd(strName) ||
            HoldsLineEnd(strValue)) {
            return INSTALLER_RECORD_BAD_ARGUMENT;
        }
        strText += strName + "=" + strValue + "\n";
    }
    const std::string strFolder = InstallerRecordFolder();
    // Every argument has been checked by this point, so a bad property leaves the disk untouched.
    if (MakePrivateFolders(strFolder) != 0 ||
        ReplaceLockedFile(strFolder + strProductCode, strText) != FILE_CAUSE_NONE) {
        return INSTALLER_RECORD_UNWRITABLE;
    }
    return INSTALLER_RECORD_OK;
}
