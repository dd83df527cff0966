#include "platform/RecordedFileRemover.h"

#include "platform/StatxIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RecordedFileRemover::~RecordedFileRemover() {
    CloseFolder();
}

bool RecordedFileRemover::Remove(const std::string& strFolder, const std::string& strName,
                                 const FileIdentity& identity) {
    if (!OpenFolder(strFolder)) {
        return false;
    }
    struct statx facts {};
    const int nFlags = AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT;
    if (statx(m_fdFolder, strName.c_str(), nFlags, STATX_IDENTITY_MASK, &facts) != 0 ||
        S_ISDIR(facts.stx_mode)) {
        return false;
    }
    return StatxIdentity(facts) == identity && unlinkat(m_fdFolder, strName.c_str(), 0) == 0;
}

bool RecordedFileRemover::OpenFolder(const std::string& strFolder) {
    if (m_fdFolder >= 0 && strFolder == m_strFolder) {
        return true;
    }
    CloseFolder();
    m_fdFolder = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_strFolder = strFolder;
    return m_fdFolder >= 0;
}

void RecordedFileRemover::CloseFolder() {
    if (m_fdFolder >= 0) {
        close(m_fdFolder);
        m_fdFolder = -1;
    }
}
