#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct addrinfo;

// An IPv4 address and a TCP port, both in host byte order.
struct Ipv4Endpoint {
    std::uint32_t m_nAddress = 0;
    std::uint16_t m_nPort = 0;
};

// Looks strHost up for a TCP connection and gives the last IPv4 address the lookup lists, with nPort;
// nothing when it lists none or fails. Blocks while the lookup runs.
std::optional<Ipv4Endpoint> LookUpLastIpv4(const std::string& strHost, std::uint16_t nPort);
// The address of the last IPv4 entry of a lookup's list (pList may be null), in host byte order.
std::optional<std::uint32_t> LastIpv4Address(const addrinfo* pList);
