/*
 * Picks a trash for each file by device: the home trash is tried once and its device remembered,
 * and other devices get their volume's trash, cached by top folder.
 */
#include "platform/TrashLocator.h"

#include "platform/FailureCause.h"
#include "platform/VolumeTopFolder.h"
#include "platform/XdgFolders.h"

const TrashFolder* TrashLocator::For(const std::string& strFolder, std::uint32_t nDevice, int& nCause) {
    OpenHome();
    // A file on the home trash's device gets the home trash or its stored failure cause; when the
    // home trash failed, m_nHomeDevice came from NearestFolderDevice.
    if (nDevice == m_nHomeDevice) {
        nCause = m_nHomeCause;
        return m_pHome.get();
    }
    const TrashFolder* pTrash = VolumeTrash(strFolder, nDevice);
    nCause = pTrash != nullptr ? 0 : FAILURE_NO_TRASH;
    return pTrash;
}

void TrashLocator::OpenHome() {
    if (m_bHomeTried) {
        return;
    }
    m_bHomeTried = true;
    const std::string strTrash = XdgDataHome() + "Trash";
    m_pHome = TrashFolder::OpenHome(strTrash, m_nHomeCause);
    m_nHomeDevice = m_pHome ? m_pHome->Device() : NearestFolderDevice(strTrash);
}

const TrashFolder* TrashLocator::VolumeTrash(const std::string& strFolder, std::uint32_t nDevice) {
    // The top folder is looked up again only when the folder changes.
    if (strFolder != m_strLastFolder) {
        m_strLastTop = VolumeTopFolder(strFolder, nDevice);
        m_strLastFolder = strFolder;
    }
    auto found = m_volumeTrashes.find(m_strLastTop);
    if (found == m_volumeTrashes.end()) {
        // A failed open is stored as nullptr too, so the same top folder is not tried again.
        found = m_volumeTrashes.emplace(m_strLastTop, TrashFolder::OpenOnVolume(m_strLastTop)).first;
    }
    const TrashFolder* pTrash = found->second.get();
    // A top folder found by its text may have been swapped since; the rename would fail across devices.
    return pTrash != nullptr && pTrash->Device() == nDevice ? pTrash : nullptr;
}
