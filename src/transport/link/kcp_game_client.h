#pragma once

#include "transport/link/link_client.h"

namespace velkor {

/// The game's client, over KCP on the current world's datagram network. It cannot throttle: its `Throttler`
/// throws.
class KcpGameClient final : public LinkClient, public LinkConnectors<KcpGameClient> {
public:
    explicit KcpGameClient(std::unique_ptr<IConnector> connector = std::make_unique<Connector>());
};

template <>
std::unique_ptr<ILink> LinkConnectors<KcpGameClient>::Connector::Connect(const std::string& host, int port);
template <>
std::unique_ptr<ILink> LinkConnectors<KcpGameClient>::Throttler::Connect(const std::string& host, int port);

}  // namespace velkor
