#pragma once

#include <unordered_map>

#include "engine/core/ref.h"
#include "platform/network/link.h"
#include "transport/link/framing.h"
#include "transport/server.h"

namespace velkor {

/// What the servers of all adapters share: the connections, the handler table and the delivery of events.
/// An adapter adds its link and its framing.
class LinkServer : public IServer, public Referable, private INetworkConnectionPool {
public:
    INetworkConnectionPool& ConnectionPool() final { return *this; }
    bool Configure(const NetworkingConfig& config) final;
    bool Listen(int port) override;
    int Port() const final { return _link ? _link->Port() : 0; }
    void Stop() override;
    void Poll() override;
    bool Admit(int connectionId) final { return _link && _link->Admit(connectionId); }
    std::uint64_t UnreadableFrames() const final { return _unreadableFrames; }
    NetworkConnectionPtr FindConnection(int connectionId) final;
    void DisconnectAllConnections() final;
    void UnregisterHandler(MessageType type) final { _handlers.erase(type); }
    void RegisterHandler(MessageType type, GameNetworkMessageDelegate handler) final;

protected:
    explicit LinkServer(std::shared_ptr<IFraming> framing) : _framing(std::move(framing)) {}

    /// Throws `SocketError`.
    virtual std::unique_ptr<ILink> OpenLink(int port, int connectionLimit) = 0;

    // The link's errors, each heard before any disconnect that it causes is announced. An adapter that
    // reports errors tells its handlers of them; the others raise none.
    /// A newcomer was turned away; it has no connection.
    virtual void OnConnectErrorEvent(int /*connectionId*/, std::uint8_t /*error*/) {}
    /// A connection was lost, such as to a time-out.
    virtual void OnDisconnectErrorEvent(const NetworkConnectionPtr& /*connection*/, std::uint8_t /*error*/) {}
    /// A frame could not be handled, and its connection is closing.
    virtual void OnDataErrorEvent(const NetworkConnectionPtr& /*connection*/, std::uint8_t /*error*/) {}

private:
    std::vector<NetworkConnectionPtr> Connections() final;
    int ConnectionsCount() const final;

    NetworkConnectionPtr Wrap(int connectionId);
    void Handle(LinkEvent& event);
    void OnErrorEvent(const LinkEvent& event, const NetworkConnectionPtr& connection);
    void Dispatch(const LinkEvent& event, const NetworkConnectionPtr& sender);

    std::shared_ptr<IFraming> _framing;
    std::shared_ptr<ILink> _link;
    int _connectionLimit = NetworkingConfig::MaxConnections;
    std::unordered_map<MessageType, std::shared_ptr<GameNetworkMessageDelegate>> _handlers;
    std::unordered_map<int, NetworkConnectionPtr> _handles;  ///< made once for each connection
    std::uint64_t _unreadableFrames = 0;
};

}  // namespace velkor
