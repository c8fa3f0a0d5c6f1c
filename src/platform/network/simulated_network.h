#pragma once

#include "engine/core/event.h"
#include "platform/network/datagram_socket.h"
#include "platform/network/line_conditions.h"

namespace velkor {

class World;

/// One world's place on a simulated network.
struct SimulatedHost {
    LineConditions line;
    /// What its datagrams say they come from. All hosts share one unless a test gives one another.
    std::array<std::uint8_t, 16> address{};
    std::uint64_t bytesSent = 0;  ///< UDP payload
    std::uint64_t bytesReceived = 0;
};

/// Carries datagrams between worlds in virtual time; the same seed gives the same mishaps. A datagram
/// crosses the sender's line and then the receiver's. As on one machine, all hosts share one range of
/// ports, and "localhost", "127.0.0.1" and the name of any host all lead to it.
class SimulatedNetwork {
public:
    /// Time passes as `timekeeper` ticks; usually that is the server's world.
    explicit SimulatedNetwork(World& timekeeper, std::uint64_t seed = 1);

    /// From now on the world's sockets are opened here. Change the host's `line` at any time.
    SimulatedHost& Join(World& world, std::string hostName = "localhost", LineConditions line = {});

    /// Delivers a datagram that claims to come from `from`, as a hostile host may forge one. It crosses the
    /// receiver's line alone.
    void Forge(const Endpoint& from, const Endpoint& to, ByteView bytes);
    /// Where the host's open sockets are, as their peers see them.
    std::vector<Endpoint> SocketsOf(const SimulatedHost& host) const;

private:
    class Medium;
    class Socket;
    class Adapter;

    std::shared_ptr<Medium> _medium;  ///< shared with the sockets, which may outlive this
    Subscription _tick;
};

}  // namespace velkor
