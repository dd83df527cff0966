/*
 * Resolves a host through getaddrinfo, asking only for IPv4 stream entries, and keeps the last
 * address listed, in host byte order.
 */
#include "platform/Ipv4Lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

std::optional<Ipv4Endpoint> LookUpLastIpv4(const std::string& strHost, std::uint16_t nPort) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* pList = nullptr;
    if (getaddrinfo(strHost.c_str(), nullptr, &hints, &pList) != 0) {
        return std::nullopt;
    }
    // The address is taken out before freeaddrinfo releases the list.
    const std::optional<std::uint32_t> address = LastIpv4Address(pList);
    freeaddrinfo(pList);
    if (!address) {
        return std::nullopt;
    }
    return Ipv4Endpoint{*address, nPort};
}

std::optional<std::uint32_t> LastIpv4Address(const addrinfo* pList) {
    std::optional<std::uint32_t> address;
    for (const addrinfo* pEntry = pList; pEntry != nullptr; pEntry = pEntry->ai_next) {
        if (pEntry->ai_family == AF_INET && pEntry->ai_addr != nullptr &&
            pEntry->ai_addrlen >= sizeof(sockaddr_in)) {
            // Each match overwrites the one before: for entries A then B the result is B.
            address = ntohl(reinterpret_cast<const sockaddr_in*>(pEntry->ai_addr)->sin_addr.s_addr);
        }
    }
    return address;
}
