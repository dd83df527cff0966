#pragma once

#include "app/FileIdentity.h"

#include <string>

// Deletes files named by a folder and a name, but only while that name still names the very file a
// search recorded: a file or folder replaced since (by another file, or by a link to another place) is
// left alone. Keeps the last folder open, since the rows of one folder come together.
class RecordedFileRemover final {
public:
    RecordedFileRemover() = default;
    RecordedFileRemover(const RecordedFileRemover&) = delete;
    RecordedFileRemover& operator=(const RecordedFileRemover&) = delete;
    ~RecordedFileRemover();

    // Deletes strName of strFolder (a text ending with "/") when its device and inode, read without
    // following a link, are identity's; true when the file is gone by this call.
    bool Remove(const std::string& strFolder, const std::string& strName, const FileIdentity& identity);

private:
    bool OpenFolder(const std::string& strFolder);
    void CloseFolder();

    int m_fdFolder = -1;
    std::string m_strFolder;
};
