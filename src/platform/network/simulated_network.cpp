/*
 * Carries datagrams between sockets in one process, through mailboxes keyed by port alone. A send
 * copies the bytes at once into the receiver's mailbox under an arrival time drawn from both
 * hosts' lines; `Receive` hands them out once the clock, read in each Input phase of the
 * timekeeper, has reached that time. Sockets, adapters and the clock's subscription share one
 * `Medium`, which holds the hosts, the names, the mailboxes and the random sequence.
 */
#include "platform/network/simulated_network.h"

#include <deque>
#include <map>
#include <set>

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr std::uint16_t FirstFreePort = 49152;
/// Keeps a latency of whole frames from costing one more through rounding.
constexpr double ClockTolerance = 1e-6;  // s

}  // namespace

class SimulatedNetwork::Medium {
public:
    struct Parcel {
        Endpoint from;
        Bytes bytes;
    };

    using Parcels = std::multimap<double, Parcel>;

    // What one bound port holds; it lives exactly as long as its socket.
    struct Mailbox {
        SimulatedHost* host = nullptr;
        Parcels byArrival;
    };

    explicit Medium(std::uint64_t seed) : _random(seed) {}

    std::uint16_t Bind(std::uint16_t port, SimulatedHost& host) {
        // Free ports go round, so that a new socket does not get the late datagrams of an old one.
        while (port == 0) {
            if (!mailboxes.contains(_nextFreePort)) port = _nextFreePort;
            // The 16-bit counter wraps from 65535 to 0 and then starts again at 49152.
            if (++_nextFreePort == 0) _nextFreePort = FirstFreePort;
        }
        // `try_emplace` leaves the present owner's mailbox untouched when the port is taken.
        if (!mailboxes.try_emplace(port, Mailbox{&host}).second) {
            throw SocketError(fmt::format("Cannot bind UDP port {}: it is in use", port));
        }
        return port;
    }

    void Carry(std::uint16_t from, std::uint16_t to, ByteView bytes) {
        SimulatedHost& sender = *mailboxes.at(from).host;
        // Counted before the lines have their say, so lost datagrams count as sent.
        sender.bytesSent += bytes.size();
        Deliver({.address = sender.address, .port = from}, sender.line, to, bytes);
    }

    void Deliver(const Endpoint& from, const LineConditions& out, std::uint16_t to, ByteView bytes) {
        const auto found = mailboxes.find(to);
        // A port that nobody has bound swallows the datagram without an error, as UDP may.
        if (found == mailboxes.end()) return;

        Mailbox& mailbox = found->second;
        const LineConditions& in = mailbox.host->line;
        // The datagram must survive both lines: with a loss of 0.1 on each, 0.9 * 0.9 = 0.81 get
        // through.
        if (out.Drops(_random) || in.Drops(_random)) return;
        // Two copies at most, even when both lines would duplicate. Each draws its own delays, so
        // the second may arrive first.
        for (int copies = out.Duplicates(_random) || in.Duplicates(_random) ? 2 : 1; copies > 0; --copies) {
            double arrival = now + out.Delay(_random);
            // A step of its own, because C++ leaves the order of two calls within one sum open,
            // and a seed repeats its run only if the draws keep their order.
            arrival += in.Delay(_random);
            Parcels::node_type parcel = TakeParcel();
            parcel.key() = arrival;
            parcel.mapped().from = from;
            parcel.mapped().bytes.assign(bytes.begin(), bytes.end());
            mailbox.byArrival.insert(std::move(parcel));  // after those that arrive at the same time
        }
    }

    /// Keeps a delivered parcel, with its bytes' capacity, for a later datagram.
    void Recycle(Parcels::node_type parcel) {
        // The handle is empty when a socket has not received anything yet.
        if (parcel) _delivered.push_back(std::move(parcel));
    }

    double now = 0.0;
    // A deque, since mailboxes, adapters and the callers of `Join` keep references to its
    // elements, which `emplace_back` does not move.
    std::deque<SimulatedHost> hosts;
    std::set<std::string> names{"localhost", "127.0.0.1"};
    std::map<std::uint16_t, Mailbox> mailboxes;

private:
    Parcels::node_type TakeParcel() {
        if (_delivered.empty()) {
            Parcels made;
            // A node handle can only come out of a container, so a throwaway map makes it.
            return made.extract(made.emplace());
        }
        Parcels::node_type parcel = std::move(_delivered.back());
        _delivered.pop_back();
        return parcel;
    }

    Random _random;
    std::uint16_t _nextFreePort = FirstFreePort;
    std::vector<Parcels::node_type> _delivered;
};

class SimulatedNetwork::Socket final : public IDatagramSocket {
public:
    Socket(std::shared_ptr<Medium> medium, SimulatedHost& host, std::uint16_t port,
           std::optional<Endpoint> peer)
        : _medium(std::move(medium)), _port(_medium->Bind(port, host)), _peer(peer) {}
    // Takes the undelivered parcels with it.
    ~Socket() override { _medium->mailboxes.erase(_port); }

    void Send(const Endpoint& to, ByteView bytes) override { _medium->Carry(_port, to.port, bytes); }

    std::optional<Datagram> Receive() override {
        auto& [host, parcels] = _medium->mailboxes.at(_port);
        while (!parcels.empty() && parcels.begin()->first <= _medium->now + ClockTolerance) {
            // Here the bytes of the datagram returned last are given up for reuse, which ends its
            // view.
            _medium->Recycle(std::move(_received));
            _received = parcels.extract(parcels.begin());
            const Medium::Parcel& parcel = _received.mapped();
            // The line is checked again on arrival, so a cut also loses what was already under
            // way. Parcels skipped here are used up and not counted as received.
            if (host->line.cut || (_peer && _peer->port != parcel.from.port)) continue;
            host->bytesReceived += parcel.bytes.size();
            return Datagram{parcel.from, parcel.bytes};
        }
        return std::nullopt;
    }

    int Port() const override { return _port; }

private:
    // Must stay declared before `_port`, whose initialiser binds through this member.
    std::shared_ptr<Medium> _medium;
    std::uint16_t _port;
    std::optional<Endpoint> _peer;
    Medium::Parcels::node_type _received;  ///< holds the bytes of the last datagram
};

class SimulatedNetwork::Adapter final : public IDatagramNetwork {
public:
    Adapter(std::shared_ptr<Medium> medium, SimulatedHost& host) : _medium(std::move(medium)), _host(host) {}

    Endpoint Resolve(const std::string& host, int port) override {
        if (!_medium->names.contains(host)) throw SocketError(fmt::format("Cannot resolve \"{}\"", host));
        // The address stays zero, as delivery and a connected socket's filter look at the port
        // alone.
        return {.port = CheckedPort(port)};
    }

    std::unique_ptr<IDatagramSocket> Listen(int port) override {
        return std::make_unique<Socket>(_medium, _host, CheckedPort(port), std::nullopt);
    }

    std::unique_ptr<IDatagramSocket> Connect(const Endpoint& peer) override {
        return std::make_unique<Socket>(_medium, _host, 0, peer);
    }

private:
    std::shared_ptr<Medium> _medium;
    SimulatedHost& _host;
};

SimulatedNetwork::SimulatedNetwork(World& timekeeper, std::uint64_t seed)
    : _medium(std::make_shared<Medium>(seed)) {
    const World::Scope scope(timekeeper);
    // Captures the medium rather than `this`, so the reading does not depend on where the network
    // object lies.
    const auto readClock = [medium = _medium] { medium->now = Time::RealNow(); };
    // Gives sends before the first Input phase a proper time to count from.
    readClock();
    _tick = timekeeper.On(Phase::Input).Subscribe(readClock);
}

void SimulatedNetwork::Forge(const Endpoint& from, const Endpoint& to, ByteView bytes) {
    // Needs no bound sender: the outgoing line is a perfect one and nobody's `bytesSent` grows,
    // but the receiver's line still applies.
    _medium->Deliver(from, {}, to.port, bytes);
}

std::vector<Endpoint> SimulatedNetwork::SocketsOf(const SimulatedHost& host) const {
    std::vector<Endpoint> sockets;
    for (const auto& [port, mailbox] : _medium->mailboxes) {
        // Hosts are told apart by identity, and the map yields their ports in ascending order.
        if (mailbox.host == &host) sockets.push_back({.address = host.address, .port = port});
    }
    return sockets;
}

SimulatedHost& SimulatedNetwork::Join(World& world, std::string hostName, LineConditions line) {
    // Names are shared, so each joined world can resolve this one.
    _medium->names.insert(std::move(hostName));
    SimulatedHost& host = _medium->hosts.emplace_back(SimulatedHost{line});
    world.Provide<IDatagramNetwork>(std::make_shared<Adapter>(_medium, host));
    return host;
}

}  // namespace velkor
