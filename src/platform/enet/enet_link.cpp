/*
 * Runs a link over one ENet host, either as a server with many peers or as a client with one.
 * `Poll` pumps ENet into a queue of events and hands them out one by one; `Flush`, due once a
 * frame, enforces the time limits, resets the event budget and sends. ENet's own connect is only
 * the first step: a server then sends a welcome byte and holds the peer as a newcomer until
 * `Admit`, and a client counts as connected once that byte arrives. Every newcomer is in `_peers`
 * too, and `Forget` takes an id out of both maps.
 */
#include "platform/enet/enet_link.h"

#include <algorithm>
#include <deque>
#include <map>

#include <enet/enet.h>

#include "engine/core/log.h"
#include "platform/network/datagram_socket.h"

namespace velkor {
namespace {

using Kind = LinkEvent::Kind;

enum class Control : std::uint8_t { Welcome = 1, Goodbye = 2 };

// `Channel` values are passed to ENet as channel numbers, so they must stay below this.
constexpr std::size_t ChannelCount = 2;
/// So that a full server can still tell a newcomer so, beside the newcomers that it holds.
constexpr std::size_t SparePeers = 4 + NewcomerLimits::Total;
constexpr std::size_t MaxFrameBytes = 256 << 10;
constexpr std::size_t MaxWaitingBytes = 8 << 20;
constexpr int MaxEventsPerFrame = 4096;

class EnetLink final : public ILink {
public:
    EnetLink(const ENetAddress* address, std::size_t peerCount, const EnetSettings& settings)
        : _settings(settings) {
        // The two zeros leave the bandwidth unlimited. If ENet does not start, `_host` stays null
        // and the check below covers both failures.
        if (enet_initialize() == 0) _host = enet_host_create(address, peerCount, ChannelCount, 0, 0);
        if (!_host)
            throw SocketError(fmt::format("Cannot open UDP port {} for ENet", address ? address->port : 0));
        _host->maximumPacketSize = MaxFrameBytes;
        _host->maximumWaitingData = MaxWaitingBytes;
    }

    // Each `Disconnect` erases the entry it was given, so the loop ends. The goodbyes are sent
    // through the host, which must therefore go after them.
    ~EnetLink() override {
        while (!_peers.empty()) Disconnect(_peers.begin()->first);
        enet_host_destroy(_host);
        enet_deinitialize();
    }

    void Accept(std::size_t connectionLimit) { _connectionLimit = connectionLimit; }

    void Connect(const ENetAddress& server, double now) {
        ENetPeer* peer = enet_host_connect(_host, &server, ChannelCount, 0);
        if (!peer) throw SocketError("Cannot start an ENet connection");
        // A client has one connection, under a fixed id. It is entered before the handshake, so
        // that `Handle` takes ENet's connect event for a known peer and does not greet the server
        // as a newcomer.
        _peers[FirstConnectionId] = peer;
        _connectDeadline = now + _settings.connectTimeout / 1000.0;
        // Sends the connection request now instead of at the next flush.
        enet_host_flush(_host);
    }

    std::optional<LinkEvent> Poll(double now) override {
        _now = now;
        ENetEvent raw;
        // ENet is asked only when no event is queued, and again while its events yield none for
        // the caller. The budget keeps a flood of packets from holding up a frame: once it is
        // spent, `Poll` hands out what is queued and leaves the rest to ENet until `Flush` resets
        // the count.
        while (_events.empty() && _eventsThisFrame++ < MaxEventsPerFrame &&
               enet_host_service(_host, &raw, 0) > 0) {
            Handle(raw);
            // `OnPacket` has copied the bytes it needs by now.
            if (raw.packet) enet_packet_destroy(raw.packet);
        }
        if (_events.empty()) return std::nullopt;
        _polled = std::move(_events.front());
        _events.pop_front();
        return _polled.View();
    }

    void Flush(double now) override {
        _eventsThisFrame = 0;
        for (auto next = _newcomers.begin(); next != _newcomers.end();) {
            // `Drop` erases this entry, so the iterator moves on first, and the id and time are
            // copies.
            const auto [id, since] = *next++;
            if (now - since >= NewcomerLimits::JoinTimeout) Drop(id, LinkError::Timeout);
        }
        // No welcome came in time. The deadline stays set, so the client never counts as
        // connected; later frames find no peer here and do nothing.
        if (_connectDeadline && now >= *_connectDeadline) Disconnect(FirstConnectionId);
        if (now < _nextFlush) return;
        _nextFlush = now + _settings.flushInterval / 1000.0;
        enet_host_flush(_host);
    }

    void Send(int connectionId, Channel channel, ByteView frame) override {
        if (!IsConnected(connectionId)) return;
        if (frame.size() <= sizeof(Control) || frame.size() > MaxFrameBytes) {
            return Log::Error("ENet: cannot send a frame of {} bytes", frame.size());
        }
        SendPacket(*_peers.at(connectionId), channel, frame);
    }

    void Disconnect(int connectionId) override {
        if (_peers.contains(connectionId)) Drop(connectionId, LinkError::None);
    }

    // Only admitted peers count against the limit. With 10 peers, 3 of them newcomers, 7 are
    // admitted: a limit of 8 lets one more in, and the next is refused. A refused newcomer stays
    // connected until it is disconnected or its time to join runs out. Asking again for an
    // admitted peer gives true.
    bool Admit(int connectionId) override {
        if (!IsConnected(connectionId)) return false;
        if (!_newcomers.contains(connectionId)) return true;
        if (_peers.size() - _newcomers.size() >= _connectionLimit) return false;
        _newcomers.erase(connectionId);
        return true;
    }

    // Newcomers are included, admitted or not. A client gets an empty list until its welcome
    // arrives.
    std::vector<int> ConnectionIds() const override {
        std::vector<int> ids;
        for (const auto& [id, peer] : _peers) {
            if (IsConnected(id)) ids.push_back(id);
        }
        return ids;
    }

    bool IsConnected(int connectionId) const override {
        return !_connectDeadline && _peers.contains(connectionId);
    }
    int Port() const override { return _host->address.port; }

private:
    void Handle(const ENetEvent& raw) {
        // ENet uses its peer objects again for later connections, so the pointer identifies a
        // connection only while dropped ones are erased from `_peers`.
        const auto known =
            std::ranges::find(_peers, raw.peer, [](const auto& entry) { return entry.second; });
        if (known == _peers.end()) {
            if (raw.type == ENET_EVENT_TYPE_CONNECT) Greet(*raw.peer);
        } else if (raw.type == ENET_EVENT_TYPE_CONNECT) {
            Tune(*raw.peer);  // no sooner: the handshake fails if the throttle changes during it
        } else if (raw.type == ENET_EVENT_TYPE_DISCONNECT) {
            // Links of this kind part with a goodbye byte and a silent reset, so ENet's own event
            // is taken to mean that the peer stopped answering.
            Forget(known->first, LinkError::Timeout);
        } else if (raw.type == ENET_EVENT_TYPE_RECEIVE) {
            OnPacket(known->first, static_cast<Channel>(raw.channelID),
                     {raw.packet->data, raw.packet->dataLength});
        }
    }

    // The checks run in this order so that a full server refuses a peer before it pushes out a
    // waiting newcomer for it. A refused peer uses up an id as well, since its event carries one.
    void Greet(ENetPeer& peer) {
        const int id = _ids.Next(*this);
        if (_peers.size() - _newcomers.size() >= _connectionLimit) {
            SayGoodbye(peer);
            _events.push_back({{Kind::Refused, id, LinkError::ServerFull}});
            return;
        }
        // Compares the host without the port, so newcomers behind one shared address count
        // together.
        const auto fromThere = [&](const auto& newcomer) {
            return _peers.at(newcomer.first)->address.host == peer.address.host;
        };
        if (static_cast<std::size_t>(std::ranges::count_if(_newcomers, fromThere)) >=
            NewcomerLimits::PerAddress) {
            return enet_peer_reset(&peer);  // no answer, as to any stranger
        }
        if (_newcomers.size() >= NewcomerLimits::Total) {
            // The smallest time belongs to the newcomer that has waited longest. `Drop` takes the
            // id by value, so erasing the entry does not disturb it.
            Drop(std::ranges::min_element(_newcomers, {}, &decltype(_newcomers)::value_type::second)->first,
                 LinkError::ServerFull);
        }
        Tune(peer);
        SendControl(peer, Control::Welcome);
        _peers[id] = &peer;
        _newcomers.emplace(id, _now);
        _events.push_back({{Kind::Connected, id}});
    }

    void Drop(int id, LinkError reason) {
        SayGoodbye(*_peers.at(id));
        Forget(id, reason);
    }

    void OnPacket(int id, Channel channel, ByteView packet) {
        if (packet.size() != sizeof(Control)) {
            // An unreliable frame can overtake the welcome. A client ignores it, so that no frame
            // is reported before `Connected`.
            if (!IsConnected(id)) return;
            _events.push_back(
                {{Kind::Received, id, LinkError::None, channel}, Bytes(packet.begin(), packet.end())});
        } else if (static_cast<Control>(packet[0]) == Control::Welcome && _connectDeadline) {
            // Clearing the deadline is what makes `IsConnected` true on a client.
            _connectDeadline.reset();
            _events.push_back({{Kind::Connected, id}});
        } else {
            // A control byte other than an awaited welcome ends the connection, be it a goodbye or
            // a second welcome. No goodbye goes back, since a peer that sent one has already reset
            // its side.
            enet_peer_reset(_peers.at(id));
            Forget(id, LinkError::None);
        }
    }

    void Tune(ENetPeer& peer) const {
        enet_peer_ping_interval(&peer, _settings.pingInterval);
        // The 0 keeps ENet's default for the limit based on round trips. With minimum and maximum
        // equal, that limit has no say: 10000 gives up after 10 s without an acknowledgement.
        enet_peer_timeout(&peer, 0, _settings.disconnectTimeout, _settings.disconnectTimeout);
        // Left alone, ENet drops unreliable packets whenever the round trip wavers.
        peer.packetThrottleDeceleration = 0;
    }

    void SayGoodbye(ENetPeer& peer) {
        SendControl(peer, Control::Goodbye);
        // Must come before the reset, which discards whatever is still queued. Nothing resends the
        // goodbye, so if it is lost, the far end notices only by its own timeout.
        enet_host_flush(_host);
        enet_peer_reset(&peer);
    }

    void Forget(int id, LinkError reason) {
        _peers.erase(id);
        _newcomers.erase(id);
        _events.push_back({{Kind::Disconnected, id, reason}});
    }

    static void SendControl(ENetPeer& peer, Control control) {
        SendPacket(peer, Channel::Reliable, std::array{static_cast<std::uint8_t>(control)});
    }

    static void SendPacket(ENetPeer& peer, Channel channel, ByteView bytes) {
        // Unsequenced packets are delivered even when they arrive late. Without the fragment flag,
        // ENet would send an unreliable packet that is too big for one datagram as reliable
        // fragments.
        const enet_uint32 flags = channel == Channel::Reliable
                                      ? ENET_PACKET_FLAG_RELIABLE
                                      : ENET_PACKET_FLAG_UNSEQUENCED | ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        // ENet owns the packet only once it has been queued; after a failure it must be freed
        // here.
        if (packet && enet_peer_send(&peer, static_cast<enet_uint8>(channel), packet) < 0)
            enet_packet_destroy(packet);
    }

    EnetSettings _settings;
    ENetHost* _host = nullptr;
    std::size_t _connectionLimit = 0;
    std::map<int, ENetPeer*> _peers;
    std::map<int, double> _newcomers;  ///< connected but not admitted: since when, in s
    // Time of the last `Poll`, which `Greet` records for a newcomer. `Flush` compares it with its
    // own `now`, so both need the same clock.
    double _now = 0.0;
    ConnectionIdSequence _ids;
    std::deque<HeldLinkEvent> _events;
    HeldLinkEvent _polled;                   ///< keeps the frame of the last event until the next `Poll`
    std::optional<double> _connectDeadline;  ///< set while a client waits for its welcome
    double _nextFlush = 0.0;
    int _eventsThisFrame = 0;
};

}  // namespace

std::unique_ptr<ILink> ListenWithEnet(int port, int connectionLimit, const EnetSettings& settings) {
    const ENetAddress address{ENET_HOST_ANY, CheckedPort(port)};
    const auto limit = static_cast<std::size_t>(std::max(connectionLimit, 0));
    auto link = std::make_unique<EnetLink>(&address, limit + SparePeers, settings);
    // The limit is 0 until this call, which would refuse every peer. Peers are greeted only in
    // `Poll`, so setting it here is early enough.
    link->Accept(limit);
    return link;
}

std::unique_ptr<ILink> ConnectWithEnet(const std::string& host, int port, const EnetSettings& settings,
                                       double now) {
    ENetAddress address{ENET_HOST_ANY, CheckedPort(port)};
    if (enet_address_set_host(&address, host.c_str()) < 0)
        throw SocketError(fmt::format("Cannot resolve \"{}\"", host));
    // Without an address the host takes any free port, and the one slot is for the server.
    auto link = std::make_unique<EnetLink>(nullptr, 1, settings);
    link->Connect(address, now);
    return link;
}

}  // namespace velkor
