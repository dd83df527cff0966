/*
 * Answers on a loopback port from one background thread that accepts connections one at a time: it
 * reads a request up to its blank line, stores it, runs the test's Answer on a Connection, then
 * closes and counts the connection. The Answer builders set how a reply arrives: whole, in paused
 * pieces, held until Release, endlessly, or as a reset. One mutex and condition variable cover the
 * stop flag, the release flag, the stored requests and the ended-connection count, so every wait
 * wakes on any of these changes.
 */
#include "LoopbackHttpServer.h"

#include "LoopbackPort.h"

#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int POLL_STEP_MS = 50;

} // namespace

bool LoopbackHttpServer::Connection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (Stopping()) {
            return false;
        }
        const ssize_t nSent = send(m_nFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (nSent < 0) {
            // A full buffer lets the sender look at the stop flag now and then.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                continue;
            }
            return false;
        }
        // A partial send moves on by what went out: 10 of 25 bytes sent leaves 15 for the next
        // round.
        bytes.remove_prefix(static_cast<std::size_t>(nSent));
    }
    return true;
}

bool LoopbackHttpServer::Connection::Pause(int nMs) {
    std::unique_lock lock(m_server.m_mutex);
    // True when the whole pause passed; false as soon as the server stops, which makes the piece
    // loop give up.
    return !m_server.m_changed.wait_for(lock, std::chrono::milliseconds(nMs), [this] { return Stopping(); });
}

bool LoopbackHttpServer::Connection::WaitForRelease() {
    std::unique_lock lock(m_server.m_mutex);
    // No timeout: only Release or the destructor ends this wait, and a stop alone gives false.
    m_server.m_changed.wait(lock, [this] { return m_server.m_bReleased || Stopping(); });
    return m_server.m_bReleased;
}

void LoopbackHttpServer::Connection::Reset() {
    m_bReset = true;
}

bool LoopbackHttpServer::Connection::Stopping() const {
    return m_server.m_bStop.load();
}

LoopbackHttpServer::Answer LoopbackHttpServer::Reply(std::string strBytes) {
    return [strBytes = std::move(strBytes)](Connection& connection) { connection.Send(strBytes); };
}

LoopbackHttpServer::Answer LoopbackHttpServer::ReplyInPieces(std::vector<std::string> arrPieces,
                                                             int nPauseMs) {
    return [arrPieces = std::move(arrPieces), nPauseMs](Connection& connection) {
        for (const std::string& strPiece : arrPieces) {
            if (!connection.Pause(nPauseMs) || !connection.Send(strPiece)) {
                return;
            }
        }
    };
}

LoopbackHttpServer::Answer LoopbackHttpServer::ReplyThenHold(std::string strPrefix) {
    return [strPrefix = std::move(strPrefix)](Connection& connection) {
        if (connection.Send(strPrefix)) {
            // Keeps the connection open after the prefix until Release or a stop, so the client
            // sees an unfinished reply.
            connection.WaitForRelease();
        }
    };
}

LoopbackHttpServer::Answer LoopbackHttpServer::ReplyWhenReleased(std::string strBytes) {
    return [strBytes = std::move(strBytes)](Connection& connection) {
        if (connection.WaitForRelease()) {
            connection.Send(strBytes);
        }
    };
}

LoopbackHttpServer::Answer LoopbackHttpServer::ReplyEndlessly(std::string strPrefix, std::string strFiller) {
    return [strPrefix = std::move(strPrefix), strFiller = std::move(strFiller)](Connection& connection) {
        if (connection.Send(strPrefix)) {
            // Sends filler until a send fails, that is until the server stops or the client is
            // gone.
            while (connection.Send(strFiller)) {
            }
        }
    };
}

LoopbackHttpServer::Answer LoopbackHttpServer::ResetAtOnce() {
    // Sends nothing; ServeConnection sees m_bReset and closes with a reset.
    return [](Connection& connection) { connection.Reset(); };
}

LoopbackHttpServer::LoopbackHttpServer(Answer answer) : m_answer(std::move(answer)) {
    std::tie(m_nListenFd, m_nPort) = BindLoopbackPort();
    if (listen(m_nListenFd, 8) != 0) {
        close(m_nListenFd);
        throw std::runtime_error("cannot listen on a loopback port");
    }
    // The thread starts last, so Serve only ever sees a listening socket.
    m_thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so a waiter between checking its predicate and sleeping cannot miss
        // the notify.
        m_bStop = true;
    }
    m_changed.notify_all();
    // Joined before the listening socket is closed, because Serve still polls it until it sees the
    // stop.
    m_thread.join();
    close(m_nListenFd);
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_arrRequests;
}

void LoopbackHttpServer::Release() {
    {
        std::lock_guard lock(m_mutex);
        m_bReleased = true;
    }
    m_changed.notify_all();
}

bool LoopbackHttpServer::WaitForEndedConnections(std::size_t nCount, int nTimeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                              [&] { return m_nEndedConnections >= nCount; });
}

std::uint16_t LoopbackHttpServer::UnusedPort() {
    // Binding yields a free port; closing at once leaves that port with nothing listening.
    const auto [nFd, nPort] = BindLoopbackPort();
    close(nFd);
    return nPort;
}

void LoopbackHttpServer::Serve() {
    // Polls in steps of POLL_STEP_MS so a stop is seen within about one step while no client
    // comes.
    while (!m_bStop) {
        pollfd entry{m_nListenFd, POLLIN, 0};
        if (poll(&entry, 1, POLL_STEP_MS) <= 0) {
            continue;
        }
        const int nFd = accept4(m_nListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (nFd >= 0) {
            // Served inline, so a held answer delays every later connection until it ends.
            ServeConnection(nFd);
        }
    }
}

void LoopbackHttpServer::ServeConnection(int nFd) {
    // Sends give up now and then, so that a stop is noticed while the client reads nothing.
    const timeval sendStep{0, POLL_STEP_MS * 1000};
    setsockopt(nFd, SOL_SOCKET, SO_SNDTIMEO, &sendStep, sizeof sendStep);
    const std::string strRequest = ReadRequest(nFd);
    {
        std::lock_guard lock(m_mutex);
        m_arrRequests.push_back(strRequest);
    }
    Connection connection(*this, nFd);
    m_answer(connection);
    if (connection.m_bReset) {
        const linger resetOnClose{1, 0};
        // Lingering on with a zero time makes close send a reset instead of an orderly end.
        setsockopt(nFd, SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
    }
    close(nFd);
    {
        std::lock_guard lock(m_mutex);
        ++m_nEndedConnections;
    }
    m_changed.notify_all();
}

std::string LoopbackHttpServer::ReadRequest(int nFd) const {
    constexpr int QUIET_LIMIT_MS = 1000;
    std::string strRequest;
    int nQuietMs = 0;
    // Stops at the end of the headers, after 1000 ms of quiet in total (twenty empty 50 ms polls,
    // not reset by data), or on stop; a body is kept only if it arrived with the headers.
    while (strRequest.find("\r\n\r\n") == std::string::npos && nQuietMs < QUIET_LIMIT_MS && !m_bStop) {
        pollfd entry{nFd, POLLIN, 0};
        if (poll(&entry, 1, POLL_STEP_MS) <= 0) {
            nQuietMs += POLL_STEP_MS;
            continue;
        }
        char buffer[4096];
        const ssize_t nRead = recv(nFd, buffer, sizeof buffer, 0);
        // Zero means the client closed and a negative value an error; either way what was read so
        // far is returned.
        if (nRead <= 0) {
            break;
        }
        strRequest.append(buffer, static_cast<std::size_t>(nRead));
    }
    return strRequest;
}
