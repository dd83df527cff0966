/*
 * Tests LastIpv4Address and LookUpLastIpv4. LastIpv4Address walks an addrinfo list and returns the
 * address of its last AF_INET entry in host byte order, or nothing if there is none.
 * LookUpLastIpv4 resolves a name and pairs that address with the port given. AddressList builds
 * lists in memory, so the walk is tested without a resolver.
 */
#include "platform/Ipv4Lookup.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <vector>

namespace {

// A lookup's list made by hand: IPv4 entries for addresses, an IPv6 entry for 0.
class AddressList {
public:
    // Every vector is sized before any address is taken and never grows afterwards, so the
    // pointers stored in ai_addr and ai_next stay valid while the object lives. Each index has a
    // slot in both address vectors, but only one of them is used.
    explicit AddressList(const std::vector<std::uint32_t>& arrAddresses) : m_arrEntries(arrAddresses.size()) {
        m_arrV4.resize(arrAddresses.size());
        m_arrV6.resize(arrAddresses.size());
        for (std::size_t i = 0; i < arrAddresses.size(); ++i) {
            addrinfo& entry = m_arrEntries[i];
            if (arrAddresses[i] != 0) {
                m_arrV4[i].sin_family = AF_INET;
                m_arrV4[i].sin_addr.s_addr = htonl(arrAddresses[i]);
                entry.ai_family = AF_INET;
                entry.ai_addr = reinterpret_cast<sockaddr*>(&m_arrV4[i]);
                entry.ai_addrlen = sizeof(sockaddr_in);
            } else {
                m_arrV6[i].sin6_family = AF_INET6;
                entry.ai_family = AF_INET6;
                entry.ai_addr = reinterpret_cast<sockaddr*>(&m_arrV6[i]);
                entry.ai_addrlen = sizeof(sockaddr_in6);
            }
            // Links each entry to the next; the last entry's ai_next is null.
            entry.ai_next = i + 1 < arrAddresses.size() ? &m_arrEntries[i + 1] : nullptr;
        }
    }
    // An empty list gives a null head, the same as passing nullptr.
    const addrinfo* Head() const { return m_arrEntries.empty() ? nullptr : m_arrEntries.data(); }

private:
    std::vector<addrinfo> m_arrEntries;
    std::vector<sockaddr_in> m_arrV4;
    std::vector<sockaddr_in6> m_arrV6;
};

TEST(Ipv4LookupTest, TheLastIpv4AddressOfTheListIsUsed) {
    // The temporary AddressList lives until the end of the full expression, so Head stays valid
    // during the call. In the second case the trailing IPv6 entry is skipped and 0x0A000002 is
    // returned.
    EXPECT_EQ(LastIpv4Address(AddressList({0x0A000001, 0x0A000002, 0x0A000003}).Head()), 0x0A000003U);
    EXPECT_EQ(LastIpv4Address(AddressList({0x0A000001, 0x0A000002, 0}).Head()), 0x0A000002U);
    EXPECT_EQ(LastIpv4Address(AddressList({0x7F000001}).Head()), 0x7F000001U);
    EXPECT_FALSE(LastIpv4Address(AddressList({0, 0}).Head()));
    EXPECT_FALSE(LastIpv4Address(nullptr));
}

TEST(Ipv4LookupTest, LooksUpANumericAddressWithThePort) {
    const std::optional<Ipv4Endpoint> endpoint = LookUpLastIpv4("127.0.0.1", 8080);
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->m_nAddress, 0x7F000001U);
    EXPECT_EQ(endpoint->m_nPort, 8080);
}

TEST(Ipv4LookupTest, ANameWithoutIpv4AddressGivesNothing) {
    // "::1" resolves only to IPv6, so no IPv4 endpoint comes back.
    EXPECT_FALSE(LookUpLastIpv4("::1", 80));
}

} // namespace
