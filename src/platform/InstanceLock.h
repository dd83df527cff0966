#pragma once

#include <string>

// An exclusive lock on a file that marks a running copy of the program; the system drops it when the
// process ends, however it ends.
class InstanceLock final {
public:
    // Tries to take the lock on strPath, creating the file (readable by its owner only) when missing.
    explicit InstanceLock(const std::string& strPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Another process holds the lock: the program is already running.
    bool HeldElsewhere() const { return m_bHeldElsewhere; }
    // This object holds the lock.
    bool IsHeld() const { return m_nFd >= 0 && !m_bHeldElsewhere; }

private:
    int m_nFd = -1;
    bool m_bHeldElsewhere = false;
};
