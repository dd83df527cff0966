#include "platform/PrivateFolders.h"

#include <cerrno>
#include <sys/stat.h>

int MakePrivateFolders(const std::string& strFolder) {
    for (std::size_t nEnd = strFolder.find('/', 1);; nEnd = strFolder.find('/', nEnd + 1)) {
        // mkdir answers EEXIST before it checks access, so parents the user may not write are passed.
        if (mkdir(strFolder.substr(0, nEnd).c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
        if (nEnd == std::string::npos) {
            break;
        }
    }
    struct stat status {};
    if (stat(strFolder.c_str(), &status) != 0) {
        return errno;
    }
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}
