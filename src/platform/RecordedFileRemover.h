#pragma once

#include "platform/FileIdentity.h"
#include "platform/FolderIdentity.h"
#include "platform/OpenFolderBudget.h"
#include "platform/TrashLocator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Deletes files, or moves them to the trash, named by a folder and a name, but only while that name still
// names the very file a search recorded. The folder is reached from the search's location one folder at a
// time without following a link, so a folder replaced since by a link to another place is never entered. The
// folders a row shares with the one before stay open, since the rows of one folder come together, and are
// checked again for every row.
class RecordedFileRemover final {
public:
    // Keeps at most nBudget folders open between rows; deeper ones are opened again for every row.
    explicit RecordedFileRemover(std::size_t nBudget = OpenFolderBudget());
    RecordedFileRemover(const RecordedFileRemover&) = delete;
    RecordedFileRemover& operator=(const RecordedFileRemover&) = delete;
    ~RecordedFileRemover();

    // Deletes strName of strFolder (a text ending with "/" whose first nLocationLength bytes name the
    // search's location, "/" when 0) when it is still the file identity describes. Gives 0 when the file
    // is gone by this call, else an errno value or a FailureCause.
    int Remove(const std::string& strFolder, std::uint32_t nLocationLength, const std::string& strName,
               const FileIdentity& identity);
    // Moves the file to the trash of its file system (see MoveFileToTrash) after the checks Remove makes,
    // starting from the folder they checked. Gives what Remove gives, and FAILURE_NO_TRASH or the errno
    // of a trash that cannot be used.
    int MoveToTrash(const std::string& strFolder, std::uint32_t nLocationLength, const std::string& strName,
                    const FileIdentity& identity);

private:
    struct OpenFolder {
        int m_fd = -1;
        // The bytes of the folder text that name this folder, its final "/" included.
        std::size_t m_nEnd = 0;
        FolderIdentity m_identity;
    };

    // Runs fnAct on the folder's descriptor once the folder is reached and strName in it is still the file
    // identity describes; gives its answer, or the cause of the check that failed.
    int ActOnListedFile(const std::string& strFolder, std::uint32_t nLocationLength,
                        const std::string& strName, const FileIdentity& identity,
                        const std::function<int(int fdFolder)>& fnAct);
    // Closes the open folders not on the way to strFolder, or no longer where they were opened, and
    // makes strFolder the folder text.
    void KeepSharedFolders(const std::string& strFolder, std::size_t nLocationEnd);
    bool IsStillThere(std::size_t nLevel);
    // Opens the folders of the folder text below the open ones; gives the deepest, to be closed by the
    // caller unless it is the chain's last, or -1 with nCause set.
    int OpenRest(std::size_t nLocationEnd, int& nCause);
    void Hold(int fd, std::size_t nEnd);
    void CloseFrom(std::size_t nLevel);
    // The bytes [nStart, nEnd) of the folder text, as a name for a system call.
    const char* Part(std::size_t nStart, std::size_t nEnd);

    const std::size_t m_nBudget;
    // m_arrChain[0] is the location, each further entry a folder in the one before.
    std::vector<OpenFolder> m_arrChain;
    // The folder text the chain was opened for.
    std::string m_strFolder;
    std::string m_strPart;
    TrashLocator m_trashes;
};
