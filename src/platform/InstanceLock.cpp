/*
 * Keeps the lock file open for the object's life; closing it in the destructor releases the lock.
 */
#include "platform/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::InstanceLock(const std::string& strPath)
    : m_nFd(open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR)) {
    if (m_nFd >= 0 && flock(m_nFd, LOCK_EX | LOCK_NB) != 0) {
        // LOCK_NB turns another holder's lock into an immediate EWOULDBLOCK failure instead of a
        // wait.
        m_bHeldElsewhere = errno == EWOULDBLOCK;
    }
}

InstanceLock::~InstanceLock() {
    if (m_nFd >= 0) {
        close(m_nFd);
    }
}
