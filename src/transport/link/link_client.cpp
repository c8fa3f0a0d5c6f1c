/*
 * Runs one connection at a time. Connect opens a link and subscribes Pump to LateUpdate; Pump
 * polls the link's events, and Handle turns them into connect callbacks, message handlers or a
 * close. Callbacks may reconnect or destroy the client, so the code that follows one first checks
 * that the client and its link are still the same.
 */
#include "transport/link/link_client.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "platform/network/datagram_socket.h"

namespace velkor {

void LinkClient::Connect(const std::string& host, int port, ConnectSuccess success, ConnectFailure failure) {
    // The arguments may belong to callbacks of an earlier attempt, so those are dropped last.
    std::unique_ptr<ILink> link;
    try {
        link = _connector->Connect(host, port);
    } catch (const SocketError& error) {
        Log::Error("{}", error.what());
    }
    Disconnect();
    // A failed attempt has by now closed the earlier connection too. Without a failure callback,
    // the code goes to the error event.
    if (!link) return failure ? failure(SocketErrorCode()) : _error(SocketErrorCode());

    _link = std::move(link);
    _success = std::move(success);
    _failure = std::move(failure);
    _pump = World::Current().On(Phase::LateUpdate).Subscribe([this] { Pump(); });
}

void LinkClient::Disconnect() {
    // The member is emptied before the link is told to close, so a repeated call finds nothing to
    // do.
    if (const auto link = std::exchange(_link, nullptr)) link->Disconnect(FirstConnectionId);
    _connected = false;
    _pump.Reset();
    // Releasing the callbacks may release this client.
    const std::pair forgotten(std::exchange(_success, nullptr), std::exchange(_failure, nullptr));
}

void LinkClient::ForceDisconnect() {
    if (!_link) return;
    const Ref<LinkClient> self(this);
    // Taken out before Disconnect, which drops both callbacks. The Connected event clears it, so
    // one that is still set means the connect was pending, and it is called in place of the
    // disconnected event.
    const ConnectFailure failure = std::exchange(_failure, nullptr);
    Disconnect();
    if (failure) {
        failure(ConnectError::Closed);
    } else if (self) {
        _disconnected();
    }
}

void LinkClient::Dispose() {
    const auto forgotten = std::exchange(_handlers, {});
    Disconnect();
}

void LinkClient::Send(MessageType type, const IMessageBase& message) {
    SendOn(Channel::Reliable, type, message);
}

void LinkClient::SendUnreliable(MessageType type, const IMessageBase& message) {
    SendOn(Channel::Unreliable, type, message);
}

void LinkClient::SendOn(Channel channel, MessageType type, const IMessageBase& message) {
    if (_connected) _link->Send(FirstConnectionId, channel, _framing->Encode(type, message));
}

void LinkClient::OnBody(MessageType type, BodyHandler handler) {
    // Shared, so that Dispatch can keep a running handler alive while its entry is replaced or
    // removed.
    _handlers[type] = std::make_shared<BodyHandler>(std::move(handler));
}

void LinkClient::Pump() {
    const Ref<LinkClient> self(this);
    // Keeps the link alive when a callback drops it. Its address then cannot be reused by a new
    // link, which makes the comparison below reliable.
    const std::shared_ptr<ILink> link = _link;
    const double now = Time::RealNow();
    while (const auto event = link->Poll(now)) {
        Log::Guard("In a connection's callback", [&] { Handle(*event); });
        // The old link's remaining events are abandoned, and it is not flushed.
        if (!self || _link != link) return;
    }
    link->Flush(now);
}

void LinkClient::Handle(const LinkEvent& event) {
    switch (event.kind) {
        case LinkEvent::Kind::Connected: {
            _connected = true;
            // Both callbacks leave their members before success runs; if it calls Connect again,
            // the new pair is not wiped.
            const auto success = std::exchange(_success, nullptr);
            const auto forgotten = std::exchange(_failure, nullptr);
            if (success) success();
            break;
        }
        case LinkEvent::Kind::Received: Dispatch(event.frame); break;
        case LinkEvent::Kind::Disconnected:
        case LinkEvent::Kind::Refused: ForceDisconnect(); break;
    }
}

void LinkClient::Dispatch(ByteView frame) {
    const Ref<LinkClient> self(this);
    const ILink* const link = _link.get();
    try {
        const auto message = _framing->Decode(frame);
        if (!message) return;
        const auto found = _handlers.find(message->type);
        // An unknown type is only logged, and the connection stays open.
        if (found == _handlers.end()) return Log::Error("No handler for message type {}", message->type);
        const std::shared_ptr<BodyHandler> handler = found->second;  // it may replace itself
        (*handler)(_framing->Reader(message->body));
    } catch (const std::exception& error) {
        Log::Error("Closing the connection over a message from the server: {}", error.what());
        // Exceptions from the handler land here as well as decoding errors. Both steps check
        // again, so that a connection opened by the handler or by OnBadMessage is not closed for
        // the old one's message.
        if (self && _link.get() == link) OnBadMessage();
        if (self && _link.get() == link) ForceDisconnect();
    }
}

}  // namespace velkor
