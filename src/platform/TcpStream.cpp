/*
 * Wraps a non-blocking IPv4 TCP socket for callers that poll in short waits. Open creates it,
 * BeginConnect starts the connection, and WaitForEvents reports connect, read and close events.
 * Send and Receive retry on EINTR and map results through TransferOf, so a would-block comes back
 * as a flag, not an error.
 */
#include "platform/TcpStream.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A negative result with EAGAIN or EWOULDBLOCK means the socket has no room or no data yet; any
// other errno is passed on as the error.
StreamTransfer TransferOf(ssize_t nResult) {
    if (nResult >= 0) {
        return {static_cast<std::size_t>(nResult), false, 0};
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        return {0, true, 0};
    }
    return {0, false, errno};
}

// Reads the socket's pending error with SO_ERROR; when getsockopt itself fails, its own errno is
// returned instead.
int PendingError(int nFd) {
    int nError = 0;
    socklen_t nLength = sizeof nError;
    if (getsockopt(nFd, SOL_SOCKET, SO_ERROR, &nError, &nLength) != 0) {
        return errno;
    }
    // An error condition whose number was taken already still is an error.
    return nError != 0 ? nError : EIO;
}

// The poll result is discarded, so a timeout, an error and readiness all simply return.
void WaitFor(int nFd, short nEvents, int nTimeoutMs) {
    pollfd entry{nFd, nEvents, 0};
    poll(&entry, 1, nTimeoutMs);
}

} // namespace

TcpStream::~TcpStream() {
    if (m_nFd >= 0) {
        close(m_nFd);
    }
}

bool TcpStream::Open() {
    m_nFd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return m_nFd >= 0;
}

bool TcpStream::BeginConnect(const Ipv4Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.m_nPort);
    address.sin_addr.s_addr = htonl(endpoint.m_nAddress);
    // Interrupted or not, the attempt goes on in the system.
    return connect(m_nFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
           errno == EINPROGRESS || errno == EINTR;
}

StreamEvents TcpStream::WaitForEvents(int nTimeoutMs, bool bConnectPending) {
    StreamEvents events;
    // A stream that can be written to is connected: that is the connect event, which comes once.
    pollfd entry{m_nFd, static_cast<short>(POLLIN | POLLRDHUP | (bConnectPending ? POLLOUT : 0)), 0};
    const int nReady = poll(&entry, 1, nTimeoutMs);
    // An interrupted poll is reported as a quiet wait, not as a failure.
    if (nReady < 0) {
        events.m_bFailed = errno != EINTR;
        return events;
    }
    if (nReady == 0) {
        return events;
    }
    // An error condition ends the wait before the ordinary bits are read. It is reported as the
    // connect's error while a connect is pending, else as the read's error. POLLNVAL means the
    // descriptor is not open and becomes EBADF.
    if ((entry.revents & (POLLERR | POLLNVAL)) != 0) {
        const int nError = (entry.revents & POLLNVAL) != 0 ? EBADF : PendingError(m_nFd);
        if (bConnectPending) {
            events.m_bConnect = true;
            events.m_nConnectError = nError;
        } else {
            events.m_bRead = true;
            events.m_nReadError = nError;
        }
        return events;
    }
    events.m_bConnect = bConnectPending && (entry.revents & POLLOUT) != 0;
    events.m_bRead = (entry.revents & POLLIN) != 0;
    // Poll reports POLLHUP without being asked for it, so a stream hung up in both directions also
    // shows as closed.
    events.m_bClose = (entry.revents & (POLLRDHUP | POLLHUP)) != 0;
    return events;
}

void TcpStream::WaitUntilWritable(int nTimeoutMs) {
    WaitFor(m_nFd, POLLOUT, nTimeoutMs);
}

void TcpStream::WaitUntilReadable(int nTimeoutMs) {
    WaitFor(m_nFd, POLLIN, nTimeoutMs);
}

StreamTransfer TcpStream::Send(std::string_view bytes) {
    ssize_t nResult = 0;
    do {
        // A peer gone meanwhile is an error of this send, not a signal that ends the program.
        nResult = send(m_nFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    } while (nResult < 0 && errno == EINTR);
    return TransferOf(nResult);
}

StreamTransfer TcpStream::Receive(char* pBuffer, std::size_t nSize) {
    ssize_t nResult = 0;
    do {
        nResult = recv(m_nFd, pBuffer, nSize, 0);
    } while (nResult < 0 && errno == EINTR);
    return TransferOf(nResult);
}
