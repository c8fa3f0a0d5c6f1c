#pragma once

#include <functional>
#include <string>

#include "transport/network_message.h"
#include "transport/networking_config.h"

namespace velkor {

/// How a message handler fared, in the manner of an HTTP status. The transports do not act on it.
struct HandlerResult {
    int code = 200;
    std::string text;

    bool operator==(const HandlerResult&) const = default;
};

using GameNetworkMessageDelegate = std::function<HandlerResult(const INetworkMessage& message)>;
using OnConnectedDelegate = std::function<void(const NetworkConnectionPtr& connection)>;
using OnConnectErrorDelegate = std::function<void(int connectionId, std::uint8_t error)>;
using OnDisconnectedDelegate = std::function<void(const NetworkConnectionPtr& connection)>;
using OnDisconnectErrorDelegate =
    std::function<void(const NetworkConnectionPtr& connection, std::uint8_t error)>;
using OnDataErrorDelegate = std::function<void(const NetworkConnectionPtr& connection, std::uint8_t error)>;

/// Accepts clients and hands their messages to handlers, all on the main thread. A handler that throws
/// costs the sender its connection, and nobody else anything.
class IServer {
public:
    virtual ~IServer() = default;

    virtual INetworkConnectionPool& ConnectionPool() = 0;
    virtual void Initialize() {}
    virtual bool Configure(const NetworkingConfig& config) = 0;
    /// False when the UDP port cannot be had. Port 0 takes any free one.
    virtual bool Listen(int port) = 0;
    /// The port being listened on, or 0.
    virtual int Port() const = 0;
    /// Closes every connection without raising events.
    virtual void Stop() = 0;
    /// Call once a frame.
    virtual void Poll() = 0;
    /// Counts the connection as a joined racer, whom the connection limit is for. False, and nothing changes,
    /// when as many have joined as the limit allows.
    virtual bool Admit(int connectionId) = 0;
    /// Unreliable frames that could not be read and were dropped: a forged datagram ends no connection.
    virtual std::uint64_t UnreadableFrames() const = 0;
    /// Never null: a `NullNetworkConnection` when the id is unknown.
    virtual NetworkConnectionPtr FindConnection(int connectionId) = 0;
    virtual void DisconnectAllConnections() = 0;
    virtual void UnregisterHandler(MessageType type) = 0;
    /// Replaces the type's earlier handler.
    virtual void RegisterHandler(MessageType type, GameNetworkMessageDelegate handler) = 0;

    // An event whose handler is empty is dropped.
    OnConnectedDelegate onConnectedHandler;
    OnConnectErrorDelegate onConnectErrorHandler;
    OnDisconnectedDelegate onDisconnectedHandler;
    OnDisconnectErrorDelegate onDisconnectErrorHandler;
    OnDataErrorDelegate onDataErrorHandler;
};

}  // namespace velkor
