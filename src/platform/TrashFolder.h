#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One trash of the freedesktop.org Trash specification, its files/ and info/ folders held open: the
// home trash, or the trash of a volume at its top folder. A file goes to the trash on its own device,
// since a rename cannot cross file systems.
class TrashFolder final {
public:
    // The home trash at strTrash ($XDG_DATA_HOME/Trash), its missing folders made private to the user;
    // nullptr with nCause set (an errno value) when it cannot be made or opened.
    static std::unique_ptr<TrashFolder> OpenHome(const std::string& strTrash, int& nCause);
    // The trash of the volume whose top folder is strTop: $top/.Trash/$uid when $top/.Trash is a real
    // folder with the sticky bit, else $top/.Trash-$uid; each made when missing and used only when it is
    // a real folder of the user. nullptr when neither can be used.
    static std::unique_ptr<TrashFolder> OpenOnVolume(const std::string& strTop);

    TrashFolder(const TrashFolder&) = delete;
    TrashFolder& operator=(const TrashFolder&) = delete;
    ~TrashFolder();

    // The device the trash keeps its files on, as FileIdentity numbers devices.
    std::uint32_t Device() const { return m_nDevice; }
    int FilesFd() const { return m_fdFiles; }
    int InfoFd() const { return m_fdInfo; }
    // The path a .trashinfo file records for the file at strFullPath: the absolute path in the home
    // trash, the path below the top folder in a volume's trash.
    std::string InfoPath(const std::string& strFullPath) const;

private:
    TrashFolder(int fdFiles, int fdInfo, std::uint32_t nDevice, std::string strTop);
    // The trash whose own folder is fdTrash (closed here): files/ and info/ in it, made when missing.
    static std::unique_ptr<TrashFolder> OpenParts(int fdTrash, const std::string& strTop, int& nCause);

    const int m_fdFiles;
    const int m_fdInfo;
    const std::uint32_t m_nDevice;
    // The volume's top folder ending with '/'; empty for the home trash.
    const std::string m_strTop;
};
