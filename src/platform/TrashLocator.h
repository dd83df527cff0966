#pragma once

#include "platform/TrashFolder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Finds the trash a file goes to, as the freedesktop.org Trash specification chooses it: the home trash
// for a file on its device, else the trash of the file's volume. Each trash is opened, and made when
// missing, the first time a file needs it, and stays open.
class TrashLocator final {
public:
    // The trash for a file of strFolder (a folder text ending with '/') on device nDevice, as FileIdentity
    // numbers devices; nullptr with nCause set (an errno value or FAILURE_NO_TRASH) when it has none.
    const TrashFolder* For(const std::string& strFolder, std::uint32_t nDevice, int& nCause);

private:
    void OpenHome();
    const TrashFolder* VolumeTrash(const std::string& strFolder, std::uint32_t nDevice);

    bool m_bHomeTried = false;
    std::unique_ptr<TrashFolder> m_pHome;
    // Where the home trash is or would be made, and why it could not be.
    std::uint32_t m_nHomeDevice = 0;
    int m_nHomeCause = 0;
    // The volume trashes by top folder, nullptr where none can be used.
    std::map<std::string, std::unique_ptr<TrashFolder>> m_volumeTrashes;
    // The last folder asked about outside the home trash's device, and its top folder: rows of a folder
    // come together.
    std::string m_strLastFolder;
    std::string m_strLastTop;
};
