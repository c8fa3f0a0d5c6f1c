#pragma once

#include <memory>
#include <vector>

#include "transport/message_base.h"

namespace velkor {

/// A server's handle on one client. A connection's handle may be made afresh, so compare them by
/// `ConnectionId`. One may outlive its connection; it then sends nothing.
class INetworkConnection {
public:
    virtual ~INetworkConnection() = default;
    virtual int ConnectionId() const = 0;
    /// Reliable and ordered. True once the transport has been handed the message.
    virtual bool Send(MessageType type, const IMessageBase& message) = 0;
    virtual bool SendUnreliable(MessageType type, const IMessageBase& message) = 0;
    virtual void Disconnect() = 0;
};

using NetworkConnectionPtr = std::shared_ptr<INetworkConnection>;

/// The answer to a lookup that finds nobody.
class NullNetworkConnection final : public INetworkConnection {
public:
    int ConnectionId() const override { return 0; }
    bool Send(MessageType, const IMessageBase&) override { return true; }
    bool SendUnreliable(MessageType, const IMessageBase&) override { return true; }
    void Disconnect() override {}
};

/// The live connections of a server.
class INetworkConnectionPool {
public:
    virtual ~INetworkConnectionPool() = default;
    /// Never null: a `NullNetworkConnection` when the id is unknown.
    virtual NetworkConnectionPtr FindConnection(int connectionId) = 0;
    virtual std::vector<NetworkConnectionPtr> Connections() = 0;
    virtual int ConnectionsCount() const = 0;
};

}  // namespace velkor
