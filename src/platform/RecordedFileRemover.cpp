/*
 * Removes a recorded file, or moves it to trash, only while its name still leads to the very file
 * recorded. Open descriptors for the location and each folder below it form a chain kept between
 * calls: a new call keeps the levels it shares with the last folder whose identity still checks,
 * then opens the rest name by name without following links, up to the budget. The action then
 * works on the innermost folder's descriptor.
 */
#include "platform/RecordedFileRemover.h"

#include "platform/FailureCause.h"
#include "platform/MoveFileToTrash.h"
#include "platform/StatxIdentity.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int FOLDER_OPEN_FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// 0 while strName of fdFolder is the very file identity describes, else why not.
int CheckListed(int fdFolder, const std::string& strName, const FileIdentity& identity) {
    struct statx facts {};
    const int nFlags = AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT;
    if (statx(fdFolder, strName.c_str(), nFlags, STATX_IDENTITY_MASK, &facts) != 0) {
        return errno;
    }
    // Folders are refused even when their identity matches.
    if (S_ISDIR(facts.stx_mode) || !(StatxIdentity(facts) == identity)) {
        return FAILURE_NOT_AS_LISTED;
    }
    return 0;
}

} // namespace

RecordedFileRemover::RecordedFileRemover(std::size_t nBudget) : m_nBudget(nBudget) {}

RecordedFileRemover::~RecordedFileRemover() {
    CloseFrom(0);
}

int RecordedFileRemover::Remove(const std::string& strFolder, std::uint32_t nLocationLength,
                                const std::string& strName, const FileIdentity& identity) {
    return ActOnListedFile(strFolder, nLocationLength, strName, identity, [&strName](int fdFolder) {
        return unlinkat(fdFolder, strName.c_str(), 0) == 0 ? 0 : errno;
    });
}

int RecordedFileRemover::MoveToTrash(const std::string& strFolder, std::uint32_t nLocationLength,
                                     const std::string& strName, const FileIdentity& identity) {
    return ActOnListedFile(strFolder, nLocationLength, strName, identity, [&](int fdFolder) {
        int nCause = 0;
        // When no trash folder is found for the file's device, the lookup's cause is returned and
        // the file stays.
        const TrashFolder* pTrash = m_trashes.For(strFolder, identity.m_nDevice, nCause);
        return pTrash != nullptr
                   ? MoveFileToTrash(fdFolder, strName, pTrash->InfoPath(strFolder + strName), *pTrash)
                   : nCause;
    });
}

int RecordedFileRemover::ActOnListedFile(const std::string& strFolder, std::uint32_t nLocationLength,
                                         const std::string& strName, const FileIdentity& identity,
                                         const std::function<int(int fdFolder)>& fnAct) {
    // A zero location length is taken as 1, so the first held folder is strFolder's first
    // character, the root for an absolute path.
    const std::size_t nLocationEnd = nLocationLength == 0 ? 1 : nLocationLength;
    KeepSharedFolders(strFolder, nLocationEnd);
    int nCause = 0;
    const int fdFolder = OpenRest(nLocationEnd, nCause);
    if (fdFolder < 0) {
        return nCause;
    }
    nCause = CheckListed(fdFolder, strName, identity);
    if (nCause == 0) {
        nCause = fnAct(fdFolder);
    }
    // Only a descriptor opened past the budget is closed here; chain descriptors stay for the next
    // call.
    if (fdFolder != m_arrChain.back().m_fd) {
        close(fdFolder);
    }
    return nCause;
}

void RecordedFileRemover::KeepSharedFolders(const std::string& strFolder, std::size_t nLocationEnd) {
    std::size_t nKept = 0;
    // E.g. last /home/a/b/ and now /home/a/c/ with location /home/ share 8 characters, so levels
    // ending at 6 and 8 are kept and b's is closed.
    if (!m_arrChain.empty() && m_arrChain.front().m_nEnd == nLocationEnd) {
        const auto shared =
            std::mismatch(strFolder.begin(), strFolder.end(), m_strFolder.begin(), m_strFolder.end());
        const auto nShared = static_cast<std::size_t>(shared.first - strFolder.begin());
        while (nKept < m_arrChain.size() && m_arrChain[nKept].m_nEnd <= nShared && IsStillThere(nKept)) {
            ++nKept;
        }
    }
    CloseFrom(nKept);
    // The folder is replaced only after the checks; kept levels lie in the shared prefix, so Part
    // names them alike either way.
    m_strFolder = strFolder;
}

bool RecordedFileRemover::IsStillThere(std::size_t nLevel) {
    const OpenFolder& folder = m_arrChain[nLevel];
    if (nLevel == 0) {
        // The user named the location, links and all, as the search took it.
        return FolderIdentityAt(AT_FDCWD, Part(0, folder.m_nEnd), 0) == folder.m_identity;
    }
    const OpenFolder& parent = m_arrChain[nLevel - 1];
    // The name between the parent's end and this level's slash, not followed if a link, must give
    // the identity recorded at opening.
    return FolderIdentityAt(parent.m_fd, Part(parent.m_nEnd, folder.m_nEnd - 1), AT_SYMLINK_NOFOLLOW) ==
           folder.m_identity;
}

int RecordedFileRemover::OpenRest(std::size_t nLocationEnd, int& nCause) {
    if (m_arrChain.empty()) {
        const int fd = open(Part(0, nLocationEnd), FOLDER_OPEN_FLAGS);
        if (fd < 0) {
            nCause = errno;
            return -1;
        }
        Hold(fd, nLocationEnd);
    }
    // Past the budget each folder is opened from a parent that is closed then.
    int fdTransient = -1;
    for (std::size_t nStart = m_arrChain.back().m_nEnd; nStart < m_strFolder.size();) {
        // Folder strings end with '/': in /home/a/b/ a step from 6 opens a and moves on to 8.
        const std::size_t nEnd = m_strFolder.find('/', nStart) + 1;
        const int fdParent = fdTransient >= 0 ? fdTransient : m_arrChain.back().m_fd;
        const int fd = openat(fdParent, Part(nStart, nEnd - 1), FOLDER_OPEN_FLAGS | O_NOFOLLOW);
        // ELOOP: a link where the folder was; ENOTDIR: a file.
        nCause = fd >= 0 ? 0 : errno == ELOOP || errno == ENOTDIR ? FAILURE_FOLDER_REPLACED : errno;
        if (fdTransient >= 0) {
            close(fdTransient);
        }
        if (fd < 0) {
            return -1;
        }
        // With budget 4 and six levels, levels 0 to 3 are held, 4 is opened from 3, and 5 from 4,
        // which is then closed.
        if (m_arrChain.size() < m_nBudget) {
            Hold(fd, nEnd);
        } else {
            fdTransient = fd;
        }
        nStart = nEnd;
    }
    return fdTransient >= 0 ? fdTransient : m_arrChain.back().m_fd;
}

void RecordedFileRemover::Hold(int fd, std::size_t nEnd) {
    // A folder whose identity cannot be read fails its next check and is opened again.
    m_arrChain.push_back({fd, nEnd, FolderIdentityAt(fd, "", AT_EMPTY_PATH).value_or(FolderIdentity{})});
}

void RecordedFileRemover::CloseFrom(std::size_t nLevel) {
    for (std::size_t i = nLevel; i < m_arrChain.size(); ++i) {
        close(m_arrChain[i].m_fd);
    }
    m_arrChain.resize(nLevel);
}

const char* RecordedFileRemover::Part(std::size_t nStart, std::size_t nEnd) {
    // Each pointer stays valid only until the next Part call.
    m_strPart.assign(m_strFolder, nStart, nEnd - nStart);
    return m_strPart.c_str();
}
