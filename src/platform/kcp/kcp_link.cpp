/*
 * Runs KCP connections over one socket, for a server with many peers or a client with one. `Poll`
 * hands out waiting events first, then receives a datagram and passes it to its sender's
 * connection, or to `Greet` for a stranger; `Flush`, due once a frame, renews the datagram budget
 * and drives the timers. An ended connection stays in `_connections` and `_idsByPeer` until
 * `PollConnections` hands out its `Disconnected`, so `Disconnect` and `DropNewcomer` close it in
 * place and queue its id in `_toPoll`.
 */
#include "platform/kcp/kcp_link.h"

#include <cmath>

#include "engine/core/ordered_map.h"

namespace velkor {
namespace {

/// A flood must not keep a frame from ending.
constexpr int MaxDatagramsPerFrame = 4096;
constexpr auto JoinTimeout = static_cast<std::uint32_t>(NewcomerLimits::JoinTimeout * 1000);  // ms

// The result wraps after about 49.7 days, so two of them are compared by their unsigned
// difference, not by size. It rounds: 0.0166 s gives 17 ms.
std::uint32_t Milliseconds(double seconds) {
    return static_cast<std::uint32_t>(std::llround(seconds * 1000.0));
}

/// Peers behind one address: its port aside.
bool SameAddress(const Endpoint& one, const Endpoint& other) {
    return one.address == other.address && one.scope == other.scope;
}

}  // namespace

// A negative limit becomes 0 before it turns unsigned, where -1 would be an enormous limit. With
// 0, `Greet` refuses each handshake.
KcpLink::KcpLink(std::unique_ptr<IDatagramSocket> socket, int connectionLimit)
    : _socket(std::move(socket)), _connectionLimit(std::max(connectionLimit, 0)) {}

KcpLink::KcpLink(std::unique_ptr<IDatagramSocket> socket, const Endpoint& server, double now)
    : _socket(std::move(socket)) {
    // The connection keeps references to the socket and the scratch, which are declared before
    // `_connections` and so outlive it.
    _connections.try_emplace(FirstConnectionId, KcpConnection::Role::Client, *_socket, _scratch, server,
                             Milliseconds(now));
    _idsByPeer[server] = FirstConnectionId;
}

KcpLink::~KcpLink() {
    for (auto& [id, connection] : _connections) connection.Close();
}

std::optional<LinkEvent> KcpLink::Poll(double now) {
    while (true) {
        if (auto event = PollConnections()) return event;
        // The count runs on through all calls of `Poll` until `Flush` resets it, so a caller that
        // polls until nothing comes still ends.
        if (_datagramsThisFrame == MaxDatagramsPerFrame) return std::nullopt;
        const auto datagram = _socket->Receive();
        if (!datagram) return std::nullopt;
        ++_datagramsThisFrame;

        if (const int* id = FindValue(_idsByPeer, datagram->from)) {
            _connections.at(*id).Input(datagram->bytes, Milliseconds(now));
            _toPoll.push_back(*id);
        } else if (auto event = Greet(*datagram, now)) {
            return event;
        }
    }
}

std::optional<LinkEvent> KcpLink::PollConnections() {
    // An id is popped when its connection has no more events, not when it yields one: the next
    // call goes on with the same connection. Ids queued twice, or left over from an erased
    // connection, find nothing and are popped.
    for (; !_toPoll.empty(); _toPoll.pop_front()) {
        const int id = _toPoll.front();
        KcpConnection* connection = FindValue(_connections, id);
        auto event = connection ? connection->Poll() : std::nullopt;
        if (!event) continue;
        event->connectionId = id;
        if (event->kind == LinkEvent::Kind::Disconnected) {
            // The count and the peer are read before the erase destroys the connection; adding the
            // count here keeps the link's total from falling.
            _malformedOfClosed += connection->MalformedDatagrams();
            _idsByPeer.erase(connection->Peer());
            _newcomers.erase(id);
            _connections.erase(id);
        }
        return event;
    }
    return std::nullopt;
}

/// A stranger costs no memory unless this very datagram holds its handshake.
std::optional<LinkEvent> KcpLink::Greet(const Datagram& datagram, double seconds) {
    // This asks whether there is a limit, not whether it is 0: a client has none and ignores
    // strangers.
    if (!_connectionLimit) return std::nullopt;
    const std::uint32_t now = Milliseconds(seconds);
    KcpConnection newcomer(KcpConnection::Role::Server, *_socket, _scratch, datagram.from, now);
    newcomer.Input(datagram.bytes, now);
    auto event = newcomer.Poll();
    if (!newcomer.IsEstablished()) return std::nullopt;

    const int id = _ids.Next(*this);
    // The difference is the number of admitted connections: with a limit of 8, 11 held and 3
    // newcomers, 8 are admitted and the stranger is refused.
    if (_connections.size() - _newcomers.size() >= *_connectionLimit) {
        _full.Refused(seconds);
        newcomer.Close();
        return LinkEvent{LinkEvent::Kind::Refused, id, LinkError::ServerFull};
    }
    // Silence, as to any stranger: an answer would let one address bounce datagrams off the server.
    if (!MakeRoomForNewcomer(datagram.from, now)) return std::nullopt;
    _connections.emplace(id, std::move(newcomer));
    _idsByPeer[datagram.from] = id;
    _newcomers.emplace(id, now);
    // The datagram may have brought more than the one event polled above.
    _toPoll.push_back(id);
    event->connectionId = id;
    return event;
}

bool KcpLink::MakeRoomForNewcomer(const Endpoint& from, std::uint32_t now) {
    const auto fromThere = [&](const auto& newcomer) {
        return SameAddress(_connections.at(newcomer.first).Peer(), from);
    };
    // The address's share is checked before the total, so that an address at its share cannot push
    // out another's newcomer.
    if (static_cast<std::size_t>(std::ranges::count_if(_newcomers, fromThere)) >=
        NewcomerLimits::PerAddress) {
        return false;
    }
    if (_newcomers.size() >= NewcomerLimits::Total) {
        // The age is an unsigned difference and survives the wrap: at 5 ms, a newcomer of
        // 4294967290 is 11 ms old.
        const auto oldest = std::ranges::max_element(
            _newcomers, {}, [&](const auto& newcomer) { return now - newcomer.second; });
        DropNewcomer(oldest->first, LinkError::ServerFull);
    }
    return true;
}

void KcpLink::DropNewcomer(int id, LinkError reason) {
    _newcomers.erase(id);
    _connections.at(id).Close(reason);
    _toPoll.push_back(id);
}

bool KcpLink::Admit(int connectionId) {
    if (!IsConnected(connectionId)) return false;
    if (!_newcomers.contains(connectionId)) return true;
    // A newcomer turned down here stays on its lease and may be admitted later, if a place frees
    // up before `JoinTimeout`.
    if (_connectionLimit && _connections.size() - _newcomers.size() >= *_connectionLimit) return false;
    _newcomers.erase(connectionId);
    return true;
}

std::uint64_t KcpLink::MalformedDatagrams() const {
    std::uint64_t count = _malformedOfClosed;
    for (const auto& [id, connection] : _connections) count += connection.MalformedDatagrams();
    return count;
}

void KcpLink::Flush(double now) {
    _datagramsThisFrame = 0;
    for (auto next = _newcomers.begin(); next != _newcomers.end();) {
        // The pair is copied and the iterator moved on first, because `DropNewcomer` erases this
        // entry.
        const auto [id, since] = *next++;
        if (Milliseconds(now) - since >= JoinTimeout) DropNewcomer(id, LinkError::Timeout);
    }
    for (auto& [id, connection] : _connections) {
        connection.Update(Milliseconds(now));
        // The update may have ended the connection, so it is queued for `Poll` to fetch the event;
        // one that is still connecting is merely polled in vain.
        if (!connection.IsEstablished()) _toPoll.push_back(id);
    }
}

void KcpLink::Send(int connectionId, Channel channel, ByteView frame) {
    if (KcpConnection* connection = FindValue(_connections, connectionId)) connection->Send(channel, frame);
}

void KcpLink::Disconnect(int connectionId) {
    if (KcpConnection* connection = FindValue(_connections, connectionId)) {
        connection->Close();
        _toPoll.push_back(connectionId);
    }
}

std::vector<int> KcpLink::ConnectionIds() const {
    std::vector<int> ids;
    for (const auto& [id, connection] : _connections) {
        if (connection.IsEstablished()) ids.push_back(id);
    }
    return ids;
}

bool KcpLink::IsConnected(int connectionId) const {
    const KcpConnection* connection = FindValue(_connections, connectionId);
    return connection && connection->IsEstablished();
}

}  // namespace velkor
