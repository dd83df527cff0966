/*
 * Writes and removes the XDG autostart entry that starts a program at login, naming its file after
 * the display name and taking its text from the desktop entry helpers.
 */
#include "platform/AutostartEntry.h"

#include "platform/DesktopEntry.h"
#include "platform/LockedFile.h"
#include "platform/PrivateFolders.h"
#include "platform/XdgFolders.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

std::string AutostartFolder() {
    return XdgConfigHome() + "autostart";
}

} // namespace

std::string AutostartEntryPath(const std::string& strDisplayName) {
    std::string strFileName = strDisplayName;
    // Blanks are dropped: "My App" becomes "MyApp.desktop".
    strFileName.erase(std::remove(strFileName.begin(), strFileName.end(), ' '), strFileName.end());
    return AutostartFolder() + "/" + strFileName + ".desktop";
}

bool WriteAutostartEntry(const std::string& strDisplayName, const std::string& strExecPath) {
    // An entry without a program would start nothing at every login.
    if (strExecPath.empty() || MakePrivateFolders(AutostartFolder()) != 0) {
        return false;
    }
    return ReplaceLockedFile(AutostartEntryPath(strDisplayName),
                             DesktopEntryRunText(strDisplayName, strExecPath)) == FILE_CAUSE_NONE;
}

bool RemoveAutostartEntry(const std::string& strDisplayName) {
    // An entry that is already absent counts as removed.
    return unlink(AutostartEntryPath(strDisplayName).c_str()) == 0 || errno == ENOENT;
}
