#pragma once

#include "transport/link/link_client.h"

namespace velkor {

/// The game's client, over KCP on the current world's datagram network.
class KcpGameClient final : public LinkClient {
public:
    using IConnector = ILinkConnector;

    class Connector final : public IConnector {
    public:
        std::unique_ptr<ILink> Connect(const std::string& host, int port) override;
    };

    /// This adapter cannot throttle: `Connect` throws.
    class Throttler final : public IConnector {
    public:
        Throttler(int latencyMs, float packetLoss) : latency(latencyMs), packetLoss(packetLoss) {}
        std::unique_ptr<ILink> Connect(const std::string& host, int port) override;

        const int latency;  ///< ms
        const float packetLoss;
    };

    explicit KcpGameClient(std::unique_ptr<IConnector> connector = std::make_unique<Connector>());
};

}  // namespace velkor
