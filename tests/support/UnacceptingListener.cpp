#include "UnacceptingListener.h"

#include "LoopbackPort.h"

#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <tuple>
#include <unistd.h>

namespace {

// More than any backlog the system makes of listen(fd, 0).
constexpr std::size_t MOST_QUEUED = 16;
// A loopback handshake takes microseconds: a connection still pending after this was dropped.
constexpr int HANDSHAKE_WAIT_MS = 500;

void CloseAll(int nListenFd, const std::vector<int>& arrQueued) {
    for (const int nFd : arrQueued) {
        close(nFd);
    }
    close(nListenFd);
}

// Connects to nPort: true when the connection is established (its socket joins arrQueued), false when it
// is still pending. Throws when it failed.
bool Queue(std::uint16_t nPort, std::vector<int>& arrQueued) {
    const int nFd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (nFd < 0) {
        throw std::runtime_error("no socket");
    }
    const sockaddr_in address = LoopbackAddress(nPort);
    connect(nFd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    pollfd entry{nFd, POLLOUT, 0};
    const int nReady = poll(&entry, 1, HANDSHAKE_WAIT_MS);
    if (nReady == 1 && entry.revents == POLLOUT) {
        arrQueued.push_back(nFd);
        return true;
    }
    close(nFd);
    if (nReady != 0) {
        throw std::runtime_error("a loopback connection failed");
    }
    return false;
}

} // namespace

UnacceptingListener::UnacceptingListener() {
    std::tie(m_nListenFd, m_nPort) = BindLoopbackPort();
    bool bDropped = false;
    try {
        if (listen(m_nListenFd, 0) != 0) {
            throw std::runtime_error("cannot listen on a loopback port");
        }
        while (!bDropped && m_arrQueued.size() < MOST_QUEUED) {
            bDropped = !Queue(m_nPort, m_arrQueued);
        }
        if (!bDropped) {
            throw std::runtime_error("a loopback listener's backlog does not fill");
        }
    } catch (...) {
        CloseAll(m_nListenFd, m_arrQueued);
        throw;
    }
}

UnacceptingListener::~UnacceptingListener() {
    CloseAll(m_nListenFd, m_arrQueued);
}
