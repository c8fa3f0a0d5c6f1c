#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/network/tcp_socket.h"

namespace velkor {

/// One TCP port listened to on many sockets, each with a queue of its own for the connections that the
/// system has made and nobody has accepted yet. The system puts each newcomer in the queue of the block of
/// addresses that it comes from (`AddressBlock`: an IPv4 address, an IPv6 /64), by a hash keyed anew for each
/// listener. A flood of connections from a few blocks fills only their own queues, whose further
/// connections the system then turns away, while those of every other block still go through however fast
/// the flood comes. Where the system cannot spread them so, it listens on one socket.
class SpreadListener {
public:
    /// As `TcpSocket::ListenOn`, on `queues` sockets, rounded down to a power of two.
    SpreadListener(const std::string& numericAddress, int port, size_t queues);

    int Port() const { return _sockets.front().Port(); }
    /// Each to be accepted from; the first is the one that every connection goes to when they are not spread.
    std::vector<TcpSocket>& Sockets() { return _sockets; }
    const std::vector<TcpSocket>& Sockets() const { return _sockets; }

private:
    std::vector<TcpSocket> _sockets;
};

}  // namespace velkor
