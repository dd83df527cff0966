/*
 * ENOTDIR also answers no: a file where a folder of the path should be means nothing is there.
 */
#include "platform/PathProbe.h"

#include <cerrno>
#include <sys/stat.h>

bool PathExists(const std::string& strPath) {
    struct stat status {};
    if (stat(strPath.c_str(), &status) == 0) {
        return true;
    }
    return errno != ENOENT && errno != ENOTDIR;
}
