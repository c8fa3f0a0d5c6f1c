#pragma once

#include "transport/link/link_client.h"
#include "transport/link/link_server.h"

// The adapter for `ConnectionAPI::EngineNet`: ENet packets that hold the body's 16-bit size, the type and
// the body. It alone reports errors as events, and it alone can throttle.

namespace velkor {

/// A client that raises `OnErrorHandler` before it closes over a bad message.
class EngineNetGameClient final : public LinkClient {
public:
    using IConnector = ILinkConnector;

    class Connector final : public IConnector {
    public:
        std::unique_ptr<ILink> Connect(const std::string& host, int port) override;
    };

    /// Connects through a simulator that lengthens the round trip and loses frames.
    class Throttler final : public IConnector {
    public:
        Throttler(int latencyMs, float packetLoss) : latency(latencyMs), packetLoss(packetLoss) {}
        std::unique_ptr<ILink> Connect(const std::string& host, int port) override;

        const int latency;  ///< ms
        const float packetLoss;
    };

    explicit EngineNetGameClient(std::unique_ptr<IConnector> connector = std::make_unique<Connector>());

private:
    void OnBadMessage() override { OnErrorHandler().Raise(static_cast<int>(LinkError::BadMessage)); }
};

/// A server whose five events and handlers all run inside `Poll`. Its error bytes are `LinkError` values.
class EngineNetServer final : public LinkServer {
public:
    EngineNetServer();

private:
    std::unique_ptr<ILink> OpenLink(int port, int connectionLimit) override;
    void OnLinkError(const LinkEvent& event, const NetworkConnectionPtr& connection) override;
};

}  // namespace velkor
