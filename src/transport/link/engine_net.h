#pragma once

#include "transport/link/link_client.h"
#include "transport/link/link_server.h"

// The adapter for `ConnectionAPI::EngineNet`: ENet packets that hold the body's 16-bit size, the type and
// the body. It alone reports errors as events, and it alone can throttle.

namespace velkor {

/// A client that raises `OnErrorHandler` before it closes over a bad message. Its `Throttler` connects
/// through a simulator that lengthens the round trip and loses frames.
class EngineNetGameClient final : public LinkClient, public LinkConnectors<EngineNetGameClient> {
public:
    explicit EngineNetGameClient(std::unique_ptr<IConnector> connector = std::make_unique<Connector>());

private:
    void OnBadMessage() override { OnErrorHandler().Raise(static_cast<int>(LinkError::BadMessage)); }
};

template <>
std::unique_ptr<ILink> LinkConnectors<EngineNetGameClient>::Connector::Connect(const std::string& host,
                                                                               int port);
template <>
std::unique_ptr<ILink> LinkConnectors<EngineNetGameClient>::Throttler::Connect(const std::string& host,
                                                                               int port);

/// A server whose five events and handlers all run inside `Poll`. Its error bytes are `LinkError` values.
class EngineNetServer final : public LinkServer {
public:
    EngineNetServer();

private:
    std::unique_ptr<ILink> OpenLink(int port, int connectionLimit) override;
    void OnConnectErrorEvent(int connectionId, std::uint8_t error) override;
    void OnDisconnectErrorEvent(const NetworkConnectionPtr& connection, std::uint8_t error) override;
    void OnDataErrorEvent(const NetworkConnectionPtr& connection, std::uint8_t error) override;
};

}  // namespace velkor
