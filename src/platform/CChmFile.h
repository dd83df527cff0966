#pragma once

#include <optional>
#include <string>

struct chmFile;

// One compiled help file (.chm) open for reading. Objects inside it are named by absolute paths such as
// "/Introduction.html"; the file system is never reached through them.
class CChmFile final {
public:
    CChmFile() = default;
    CChmFile(const CChmFile&) = delete;
    CChmFile& operator=(const CChmFile&) = delete;
    ~CChmFile();

    // Opens the help file at strPath, closing the one held before; false when it is missing or not a
    // help file.
    bool Open(const std::string& strPath);
    bool IsOpen() const { return m_pFile != nullptr; }
    // The bytes of the object at strObjectPath, looked up the way the help file names its objects;
    // nothing when no file is open, the path names no object or the object cannot be read whole.
    std::optional<std::string> ReadObject(const std::string& strObjectPath) const;

private:
    void Close();

    chmFile* m_pFile = nullptr;
};
