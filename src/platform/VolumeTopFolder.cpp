/*
 * Climbs a folder path by its text, one parent at a time, asking FolderIdentityAt about each
 * folder. VolumeTopFolder keeps climbing while the parent is still on the given device.
 * NearestFolderDevice returns the device of the first folder that can be examined. Both shorten
 * the text with ParentText, so either climb ends at "/".
 */
#include "platform/VolumeTopFolder.h"

#include "platform/StatxIdentity.h"

#include <fcntl.h>

namespace {

// The parent of strFolder (no final '/'), "/" for a folder at the root.
std::string ParentText(const std::string& strFolder) {
    const std::size_t nSlash = strFolder.rfind('/');
    // For example, "/a/b" gives "/a", "/a" gives "/", and a text with no slash also gives "/".
    return nSlash == 0 || nSlash == std::string::npos ? "/" : strFolder.substr(0, nSlash);
}

bool IsOnDevice(const std::string& strFolder, std::uint32_t nDevice) {
    const auto identity = FolderIdentityAt(AT_FDCWD, strFolder.c_str(), 0);
    return identity && identity->m_nDevice == nDevice;
}

} // namespace

std::string VolumeTopFolder(const std::string& strFolder, std::uint32_t nDevice) {
    // A trailing slash is dropped so that ParentText cuts off the last name rather than an empty
    // one; "/" keeps its slash so the loop ends at once.
    std::string strTop = strFolder.size() > 1 && strFolder.back() == '/'
                             ? strFolder.substr(0, strFolder.size() - 1)
                             : strFolder;
    while (strTop != "/") {
        std::string strParent = ParentText(strTop);
        if (!IsOnDevice(strParent, nDevice)) {
            break;
        }
        strTop = std::move(strParent);
    }
    return strTop;
}

std::uint32_t NearestFolderDevice(const std::string& strPath) {
    for (std::string strFolder = strPath;; strFolder = ParentText(strFolder)) {
        if (const auto identity = FolderIdentityAt(AT_FDCWD, strFolder.c_str(), 0)) {
            return identity->m_nDevice;
        }
        if (strFolder == "/") {
            return 0;
        }
    }
}
