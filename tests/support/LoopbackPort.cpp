#include "LoopbackPort.h"

#include <arpa/inet.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

sockaddr_in LoopbackAddress(std::uint16_t nPort) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::pair<int, std::uint16_t> BindLoopbackPort() {
    const int nFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t nLength = sizeof address;
    // If any of the three calls fails, the same exception follows, and a socket already made is
    // closed first.
    if (nFd < 0 || bind(nFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(nFd, reinterpret_cast<sockaddr*>(&address), &nLength) != 0) {
        if (nFd >= 0) {
            close(nFd);
        }
        throw std::runtime_error("cannot bind a loopback port");
    }
    return {nFd, ntohs(address.sin_port)};
}
