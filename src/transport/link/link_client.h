#pragma once

#include <unordered_map>

#include "engine/core/ref.h"
#include "platform/network/link.h"
#include "transport/client.h"
#include "transport/link/framing.h"
#include "transport/link/link_connector.h"

namespace velkor {

/// What the clients of all adapters share: the life of a connection, the handler table, and a pump that runs
/// after the updates of each frame. An adapter adds its framing and the connector of its link.
class LinkClient : public IClient, public Referable {
public:
    Event<>& OnDisconnectedHandler() final { return _disconnected; }
    Event<int>& OnErrorHandler() final { return _error; }
    void Connect(const std::string& host, int port, ConnectSuccess success, ConnectFailure failure) final;
    bool IsConnected() const final { return _connected; }
    void Disconnect() final;
    void ForceDisconnect() final;
    void Dispose() final;
    void Send(MessageType type, const IMessageBase& message) final;
    void SendUnreliable(MessageType type, const IMessageBase& message) final;
    void OnBody(MessageType type, BodyHandler handler) final;
    void RemoveHandler(MessageType type) final { _handlers.erase(type); }

protected:
    LinkClient(std::unique_ptr<IFraming> framing, std::unique_ptr<ILinkConnector> connector)
        : _framing(std::move(framing)), _connector(std::move(connector)) {}

    /// What a connect fails with when the connector does.
    virtual int SocketErrorCode() const { return ConnectError::Socket; }
    /// A frame could not be handled, and the connection is about to close.
    virtual void OnBadMessage() {}

private:
    void Pump();
    void Handle(const LinkEvent& event);
    void Dispatch(ByteView frame);
    void SendOn(Channel channel, MessageType type, const IMessageBase& message);

    std::unique_ptr<IFraming> _framing;
    std::unique_ptr<ILinkConnector> _connector;
    std::shared_ptr<ILink> _link;
    Subscription _pump;
    bool _connected = false;
    ConnectSuccess _success;
    ConnectFailure _failure;
    std::unordered_map<MessageType, std::shared_ptr<BodyHandler>> _handlers;
    Event<> _disconnected;
    Event<int> _error;
};

}  // namespace velkor
