#pragma once

#include "platform/Ipv4Lookup.h"

#include <cstddef>
#include <string_view>

// What one wait on a stream reported. An event's error is the system's error number, 0 for none.
struct StreamEvents {
    // The wait itself failed.
    bool m_bFailed = false;
    // The connection is reported as established (once, while the caller still waits for that).
    bool m_bConnect = false;
    int m_nConnectError = 0;
    // Bytes (or the end of the peer's data) can be received.
    bool m_bRead = false;
    int m_nReadError = 0;
    // The peer has closed its side; bytes it sent before may still wait to be received.
    bool m_bClose = false;
};

// The outcome of one send or receive: the bytes moved, or that it would have had to wait, or the system's
// error number.
struct StreamTransfer {
    std::size_t m_nBytes = 0;
    bool m_bWouldBlock = false;
    int m_nError = 0;

    bool Succeeded() const { return !m_bWouldBlock && m_nError == 0; }
};

// An IPv4 TCP connection used the way the update check uses it: non-blocking from the start, so that no
// call waits longer than the caller allows, its events fetched in short waits. The socket is closed with
// the object.
class TcpStream final {
public:
    TcpStream() = default;
    ~TcpStream();
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // Creates the socket; false when the system gives none.
    bool Open();
    // Starts connecting to endpoint without waiting for it; false when the attempt failed at once. The
    // connect event of WaitForEvents tells when the connection stands or has failed.
    bool BeginConnect(const Ipv4Endpoint& endpoint);
    // Waits up to nTimeoutMs for events; all false after a quiet wait. bConnectPending: the caller still
    // waits to learn that the connection stands.
    StreamEvents WaitForEvents(int nTimeoutMs, bool bConnectPending);
    // Waits up to nTimeoutMs until a send (or a receive) can go on without waiting.
    void WaitUntilWritable(int nTimeoutMs);
    void WaitUntilReadable(int nTimeoutMs);
    // Sends what of bytes the system takes now.
    StreamTransfer Send(std::string_view bytes);
    // Receives up to nSize bytes into pBuffer; 0 bytes once the peer has closed and all is received.
    StreamTransfer Receive(char* pBuffer, std::size_t nSize);

private:
    int m_nFd = -1;
};
