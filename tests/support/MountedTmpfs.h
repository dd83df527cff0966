#pragma once

#include <string>

// A small empty tmpfs mounted on a new folder while it lasts: a second file system with a top folder of the
// test's own. Mounting needs root; Failure says why it is not mounted.
class MountedTmpfs final {
public:
    explicit MountedTmpfs(std::string strFolder);
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;
    ~MountedTmpfs();

    // Empty when it is mounted.
    const std::string& Failure() const { return m_strFailure; }

private:
    std::string m_strFolder;
    std::string m_strFailure;
};
