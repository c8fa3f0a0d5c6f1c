/*
 * Turns the events of one link into calls on the server's handlers, and gives game code handles
 * through which to answer. `Poll` drains the link, `Handle` sorts out each event, and `Dispatch`
 * decodes a received frame and runs the handler registered for its type. Handlers run inside
 * `Poll` and may stop or destroy the server, so the code checks that it still exists after calling
 * them. Handles hold the link weakly, while the framing is shared by server, handles and messages.
 */
#include "transport/link/link_server.h"

#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "platform/network/datagram_socket.h"

namespace velkor {
namespace {

/// A flood of unreadable datagrams must not flood the log as well.
constexpr std::uint64_t UnreadableFramesPerLog = 1'000;

// Works by id through a weak pointer, so a handle that game code keeps does not hold the link open
// after `Stop`.
class LinkConnection final : public INetworkConnection {
public:
    LinkConnection(std::weak_ptr<ILink> link, std::shared_ptr<IFraming> framing, int id)
        : _link(std::move(link)), _framing(std::move(framing)), _id(id) {}

    int ConnectionId() const override { return _id; }
    bool Send(MessageType type, const IMessageBase& message) override {
        return SendOn(Channel::Reliable, type, message);
    }
    bool SendUnreliable(MessageType type, const IMessageBase& message) override {
        return SendOn(Channel::Unreliable, type, message);
    }
    void Disconnect() override {
        if (const auto link = _link.lock()) link->Disconnect(_id);
    }

private:
    bool SendOn(Channel channel, MessageType type, const IMessageBase& message) {
        const auto link = _link.lock();
        // False means that nothing was encoded or sent. True says only that the link took the
        // frame, not that it arrived.
        if (!link || !link->IsConnected(_id)) return false;
        link->Send(_id, channel, _framing->Encode(type, message));
        return true;
    }

    std::weak_ptr<ILink> _link;
    std::shared_ptr<IFraming> _framing;
    int _id;
};

class LinkMessage final : public INetworkMessage {
public:
    LinkMessage(IFraming::Message message, Channel channel, NetworkConnectionPtr sender,
                std::shared_ptr<IFraming> framing)
        : _message(message), _channel(channel), _sender(std::move(sender)), _framing(std::move(framing)) {}

    MessageType MsgType() const override { return _message.type; }
    NetworkConnectionPtr Conn() const override { return _sender; }
    INetworkReader& Reader() const override { return _framing->Reader(_message.body); }
    int ChannelId() const override { return _framing->ChannelId(_channel); }
    std::string Dump(ByteView payload) const override { return _framing->Dump(payload); }

private:
    IFraming::Message _message;
    Channel _channel;
    NetworkConnectionPtr _sender;
    std::shared_ptr<IFraming> _framing;
};

}  // namespace

bool LinkServer::Configure(const NetworkingConfig& config) {
    // Read only when `Listen` opens a link, so a new limit does not touch one that is already
    // open.
    _connectionLimit = config.connectionLimit;
    return true;
}

bool LinkServer::Listen(int port) {
    try {
        // While a link is open, a second call keeps it, whatever the port, and returns true.
        if (!_link) _link = OpenLink(port, _connectionLimit);
    } catch (const SocketError& error) {
        Log::Error("{}", error.what());
    }
    return _link != nullptr;
}

void LinkServer::Stop() {
    // This must come before the reset: both the list of connections and each handle's `Disconnect`
    // need the link.
    DisconnectAllConnections();
    _link.reset();
    // Old handles point at the old link. If they stayed, a new link that used the same id would be
    // given a handle that cannot send.
    _handles.clear();
}

void LinkServer::Poll() {
    if (!_link) return;
    const Ref<LinkServer> self(this);
    // Keeps the link alive to the end of this call, even if a handler calls `Stop`.
    const std::shared_ptr<ILink> link = _link;
    const double now = Time::RealNow();
    while (auto event = link->Poll(now)) {
        Log::Guard("In a connection's handler", [&] { Handle(*event); });
        // `self` is tested first, since `_link` may be read only while the server exists. A
        // changed link means that a handler stopped the server, so the rest of the events are
        // dropped.
        if (!self || _link != link) return;
    }
    link->Flush(now);
}

void LinkServer::Handle(LinkEvent& event) {
    const Ref<LinkServer> self(this);
    // Taken before the erase below, so that the disconnect handler gets the same handle that game
    // code already knows. The erase lets a later connection with this id start with a fresh one.
    const NetworkConnectionPtr connection = Wrap(event.connectionId);
    if (event.kind == LinkEvent::Kind::Disconnected || event.kind == LinkEvent::Kind::Refused) {
        _handles.erase(event.connectionId);
    }
    if (event.kind == LinkEvent::Kind::Received) {
        try {
            Dispatch(event, connection);
        } catch (const std::exception& error) {
            // Anyone can forge a datagram from a player's address; only the reliable channel's order is
            // the peer's own.
            if (event.channel == Channel::Unreliable) {
                // Logs drops 1, 1001, 2001 and so on. The connection stays open and no error event
                // is raised.
                if (_unreadableFrames++ % UnreadableFramesPerLog == 0)
                    Log::Warning("Dropping an unreadable datagram ({} so far): {}", _unreadableFrames,
                                 error.what());
                return;
            }
            Log::Error("Closing connection {} over its message: {}", event.connectionId, error.what());
            // Setting the error here makes the check below report it through `OnDataErrorEvent`.
            event.error = LinkError::BadMessage;
            connection->Disconnect();
        }
    }
    if (self && event.error != LinkError::None) OnErrorEvent(event, connection);
    if (!self) return;

    // The handlers are copied, since they may replace themselves.
    if (event.kind == LinkEvent::Kind::Connected) {
        if (const auto handler = onConnectedHandler) handler(connection);
    } else if (event.kind == LinkEvent::Kind::Disconnected) {
        if (const auto handler = onDisconnectedHandler) handler(connection);
    }
}

void LinkServer::OnErrorEvent(const LinkEvent& event, const NetworkConnectionPtr& connection) {
    const auto error = static_cast<std::uint8_t>(event.error);
    if (event.kind == LinkEvent::Kind::Refused) {
        OnConnectErrorEvent(event.connectionId, error);
    } else if (event.kind == LinkEvent::Kind::Received) {
        OnDataErrorEvent(connection, error);
    } else {
        OnDisconnectErrorEvent(connection, error);
    }
}

void LinkServer::Dispatch(const LinkEvent& event, const NetworkConnectionPtr& sender) {
    const auto message = _framing->Decode(event.frame);
    const auto found = message ? _handlers.find(message->type) : _handlers.end();
    // The throw makes `Handle` count the datagram as unreadable. On the reliable channel the same
    // cases are milder: an undecoded frame is ignored, and a type without a handler is logged,
    // both without closing the connection.
    if (found == _handlers.end() && event.channel == Channel::Unreliable) {
        throw std::invalid_argument("a frame of another kind, or of a type without a handler");
    }
    if (!message) return;
    if (found == _handlers.end()) return Log::Error("No handler for message type {}", message->type);
    // This copy keeps the delegate alive while it runs, even if it unregisters or replaces itself.
    const std::shared_ptr<GameNetworkMessageDelegate> handler = found->second;
    (*handler)(LinkMessage(*message, event.channel, sender, _framing));
}

NetworkConnectionPtr LinkServer::Wrap(int connectionId) {
    // The lookup inserts an empty entry for a new id, which the next line fills.
    NetworkConnectionPtr& handle = _handles[connectionId];
    if (!handle) handle = std::make_shared<LinkConnection>(_link, _framing, connectionId);
    return handle;
}

NetworkConnectionPtr LinkServer::FindConnection(int connectionId) {
    // Checking first keeps unknown ids from leaving entries in `_handles`.
    if (_link && _link->IsConnected(connectionId)) return Wrap(connectionId);
    return std::make_shared<NullNetworkConnection>();
}

std::vector<NetworkConnectionPtr> LinkServer::Connections() {
    std::vector<NetworkConnectionPtr> connections;
    if (!_link) return connections;
    for (const int id : _link->ConnectionIds()) connections.push_back(Wrap(id));
    return connections;
}

int LinkServer::ConnectionsCount() const {
    return _link ? static_cast<int>(_link->ConnectionIds().size()) : 0;
}

void LinkServer::DisconnectAllConnections() {
    // Loops over a separate list of handles, so disconnecting does not disturb the iteration.
    for (const NetworkConnectionPtr& connection : Connections()) connection->Disconnect();
}

void LinkServer::RegisterHandler(MessageType type, GameNetworkMessageDelegate handler) {
    _handlers[type] = std::make_shared<GameNetworkMessageDelegate>(std::move(handler));
}

}  // namespace velkor
