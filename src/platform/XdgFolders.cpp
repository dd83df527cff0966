/*
 * Builds the user's XDG base folders from the environment. BaseFolder takes the variable when it
 * holds an absolute path, else joins the home folder with the default under it. HomeFolder prefers
 * $HOME and falls back to the account entry for the real user id.
 */
#include "platform/XdgFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string EnvironmentValue(const char* pszName) {
    const char* pszValue = std::getenv(pszName);
    // An unset variable reads as empty, so unset and empty are treated alike.
    return pszValue != nullptr ? pszValue : "";
}

std::string HomeFolder() {
    std::string strHome = EnvironmentValue("HOME");
    if (strHome.empty()) {
        if (const passwd* pAccount = getpwuid(getuid())) {
            strHome = pAccount->pw_dir;
        }
    }
    return strHome;
}

std::string BaseFolder(const char* pszVariable, const char* pszUnderHome) {
    const std::string strFolder = EnvironmentValue(pszVariable);
    // With no home folder found, FolderWithSlash("") gives "/", so the result is "/.local/share/"
    // or "/.config/".
    return !strFolder.empty() && strFolder.front() == '/' ? FolderWithSlash(strFolder)
                                                          : FolderWithSlash(HomeFolder()) + pszUnderHome;
}

} // namespace

std::string FolderWithSlash(std::string strFolder) {
    if (strFolder.empty() || strFolder.back() != '/') {
        strFolder += '/';
    }
    return strFolder;
}

std::string XdgDataHome() {
    return BaseFolder("XDG_DATA_HOME", ".local/share/");
}

std::string XdgConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", ".config/");
}
