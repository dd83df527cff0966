/*
 * Gives each test its own folder, made by mkdtemp under the system temporary folder and removed
 * recursively on destruction with errors ignored. The other methods build paths under that root
 * and create folders, zero-filled files, symlinks and file times there.
 */
#include "TempTree.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TempTree::TempTree() {
    std::string strTemplate = (fs::temp_directory_path() / "vetusweep-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the template is a mutable string.
    if (mkdtemp(strTemplate.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_strRoot = strTemplate;
}

TempTree::~TempTree() {
    std::error_code error;
    fs::remove_all(m_strRoot, error);
}

std::string TempTree::Path(const std::string& strRelative) const {
    return m_strRoot + "/" + strRelative;
}

void TempTree::AddFolder(const std::string& strRelative) const {
    fs::create_directories(Path(strRelative));
}

std::string TempTree::AddFile(const std::string& strRelative, std::uint64_t nSize) const {
    const std::string strPath = Path(strRelative);
    fs::create_directories(fs::path(strPath).parent_path());
    const int fd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // ftruncate extends the empty file, so its content reads as zeros without any being written.
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(nSize)) != 0) {
        throw std::runtime_error("cannot write " + strPath);
    }
    close(fd);
    return strPath;
}

void TempTree::SetTimes(const std::string& strRelative, std::int64_t tWritten, std::int64_t tAccessed) const {
    // utimensat takes the access time first and the write time second, the reverse of the
    // parameters. AT_SYMLINK_NOFOLLOW sets a link's own times.
    const struct timespec times[2] = {{static_cast<time_t>(tAccessed), 0},
                                      {static_cast<time_t>(tWritten), 0}};
    if (utimensat(AT_FDCWD, Path(strRelative).c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::runtime_error("cannot set times of " + strRelative);
    }
}

void TempTree::AddLink(const std::string& strRelative, const std::string& strTarget) const {
    fs::create_symlink(strTarget, Path(strRelative));
}
