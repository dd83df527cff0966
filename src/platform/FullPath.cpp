/*
 * Resolves a path through realpath; a path that cannot be resolved is kept if it is absolute, or
 * else joined to the current folder.
 */
#include "platform/FullPath.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

std::string CurrentFolder() {
    const std::unique_ptr<char, decltype(&std::free)> pszFolder(getcwd(nullptr, 0), &std::free);
    return pszFolder ? pszFolder.get() : "";
}

} // namespace

std::string FullPath(const std::string& strPath) {
    const std::unique_ptr<char, decltype(&std::free)> pszResolved(realpath(strPath.c_str(), nullptr),
                                                                  &std::free);
    if (pszResolved) {
        return pszResolved.get();
    }
    if (strPath.starts_with('/')) {
        return strPath;
    }
    const std::string strFolder = CurrentFolder();
    // At the root the extra slash is left out, so "a" gives "/a" rather than "//a".
    return strFolder == "/" ? "/" + strPath : strFolder + "/" + strPath;
}
