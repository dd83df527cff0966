#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// An HTTP server for tests on 127.0.0.1 and an ephemeral port, on a thread of its own: it accepts one
// connection after another, reads each request up to its blank line and then runs the answer it was
// given, which sends canned bytes, pauses, waits for the test or keeps sending. It stops with the object.
class LoopbackHttpServer final {
public:
    // One accepted connection, as the answer sees it. Every wait ends early when the server stops.
    class Connection {
    public:
        // Sends all of bytes; false once the client is gone or the server stops.
        bool Send(std::string_view bytes);
        // Waits nMs; false when the server stopped meanwhile.
        bool Pause(int nMs);
        // Waits until the test calls Release; false when the server stopped first.
        bool WaitForRelease();
        // Ends the connection with a reset instead of a close.
        void Reset();
        bool Stopping() const;

    private:
        friend class LoopbackHttpServer;
        Connection(LoopbackHttpServer& server, int nFd) : m_server(server), m_nFd(nFd) {}

        LoopbackHttpServer& m_server;
        int m_nFd;
        bool m_bReset = false;
    };
    using Answer = std::function<void(Connection&)>;

    // Sends bytes, then closes.
    static Answer Reply(std::string strBytes);
    // Sends each piece after a pause of nPauseMs, then closes.
    static Answer ReplyInPieces(std::vector<std::string> arrPieces, int nPauseMs);
    // Sends strPrefix, then says nothing until released or stopped, then closes.
    static Answer ReplyThenHold(std::string strPrefix);
    // Says nothing until released, then sends bytes and closes.
    static Answer ReplyWhenReleased(std::string strBytes);
    // Sends strPrefix, then strFiller over and over until the client goes.
    static Answer ReplyEndlessly(std::string strPrefix, std::string strFiller);
    // Resets the connection without a byte.
    static Answer ResetAtOnce();

    explicit LoopbackHttpServer(Answer answer);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t Port() const { return m_nPort; }
    // The requests received so far, each up to and with its blank line.
    std::vector<std::string> Requests() const;
    // Lets a held answer go on.
    void Release();
    // Waits until nCount connections have ended; false after nTimeoutMs.
    bool WaitForEndedConnections(std::size_t nCount, int nTimeoutMs = 10000) const;

    // A loopback port on which nothing listens (it was free a moment ago).
    static std::uint16_t UnusedPort();

private:
    void Serve();
    void ServeConnection(int nFd);
    // The request up to its blank line, or what came before the client went quiet for a second.
    std::string ReadRequest(int nFd) const;

    int m_nListenFd = -1;
    std::uint16_t m_nPort = 0;
    Answer m_answer;
    std::atomic<bool> m_bStop = false;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_arrRequests;
    std::size_t m_nEndedConnections = 0;
    bool m_bReleased = false;
    std::thread m_thread;
};
