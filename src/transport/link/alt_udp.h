#pragma once

#include "transport/link/link_client.h"
#include "transport/link/link_server.h"

// The adapter for `ConnectionAPI::AltUdp`: ENet packets that hold the type and then the body, with no
// envelope. Bodies cannot hold decimals.

namespace velkor {

struct AltUdpConfig {
    std::uint32_t maxConnectAttempts = 5;
    std::uint32_t disconnectTimeout = NetworkingConfig::DisconnectTimeout;  ///< ms
    std::uint32_t updateTime = 10;                                          ///< ms
    std::uint32_t pingInterval = 1000;                                      ///< ms
};

/// A client for which every failure to connect, a full server included, is `ConnectError::Closed`.
class AltUdpClient final : public LinkClient {
public:
    explicit AltUdpClient(AltUdpConfig config = {});

private:
    int SocketErrorCode() const override { return ConnectError::Closed; }
};

/// A server whose events and handlers all run inside `Poll`.
class AltUdpServer final : public LinkServer {
public:
    explicit AltUdpServer(AltUdpConfig config = {});

    static bool IsBotConnectionId(int connectionId) { return connectionId < 0; }

private:
    std::unique_ptr<ILink> OpenLink(int port, int connectionLimit) override;

    AltUdpConfig _config;
};

}  // namespace velkor
