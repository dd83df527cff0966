#pragma once

#include <cstdint>
#include <netinet/in.h>
#include <utility>

// The address of 127.0.0.1 and nPort.
sockaddr_in LoopbackAddress(std::uint16_t nPort);
// A new stream socket bound to an ephemeral loopback port, and that port; the caller closes the socket.
// Throws when the system gives none.
std::pair<int, std::uint16_t> BindLoopbackPort();
