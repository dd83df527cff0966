/*
 * Finds a per-user folder for run-time files, preferring XDG_RUNTIME_DIR and falling back to a
 * folder in /tmp.
 */
#include "platform/UserRuntimeFolder.h"

#include "platform/XdgFolders.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

bool IsPrivateFolder(const std::string& strFolder) {
    struct stat status {};
    // lstat does not follow a link, so a link to a private folder is refused; any group or other
    // permission bit also refuses it.
    return lstat(strFolder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string UserRuntimeFolder() {
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    if (pszRuntime != nullptr && pszRuntime[0] == '/' && IsPrivateFolder(pszRuntime)) {
        return FolderWithSlash(pszRuntime);
    }
    // Another user may have made the name first; the checks below then refuse it.
    const std::string strFallback = "/tmp/vetusweep-" + std::to_string(geteuid());
    mkdir(strFallback.c_str(), S_IRWXU);
    return IsPrivateFolder(strFallback) ? FolderWithSlash(strFallback) : std::string();
}
