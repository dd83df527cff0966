#pragma once

#include <cstdint>
#include <vector>

// A loopback port whose listener never accepts and whose backlog is full: the system drops every further
// connection attempt, so a client's connect stays pending as with a server that never answers. Throws when
// the backlog cannot be filled.
class UnacceptingListener final {
public:
    UnacceptingListener();
    ~UnacceptingListener();
    UnacceptingListener(const UnacceptingListener&) = delete;
    UnacceptingListener& operator=(const UnacceptingListener&) = delete;

    std::uint16_t Port() const { return m_nPort; }

private:
    int m_nListenFd = -1;
    std::uint16_t m_nPort = 0;
    // The connections that fill the backlog.
    std::vector<int> m_arrQueued;
};
