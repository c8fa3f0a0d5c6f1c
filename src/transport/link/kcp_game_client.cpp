/*
 * Gives the shared link client the KCP envelope framing and a connector that resolves the host,
 * opens a datagram socket and starts a KCP link on it.
 */
#include "transport/link/kcp_game_client.h"

#include "engine/scene/time.h"
#include "platform/kcp/kcp_link.h"
#include "transport/link/kcp_framing.h"

namespace velkor {

KcpGameClient::KcpGameClient(std::unique_ptr<IConnector> connector)
    : LinkClient(std::make_unique<KcpFraming>(), std::move(connector)) {}

template <>
std::unique_ptr<ILink> LinkConnectors<KcpGameClient>::Connector::Connect(const std::string& host, int port) {
    IDatagramNetwork& network = CurrentDatagramNetwork();
    const Endpoint server = network.Resolve(host, port);
    return std::make_unique<KcpLink>(network.Connect(server), server, Time::RealNow());
}

template <>
std::unique_ptr<ILink> LinkConnectors<KcpGameClient>::Throttler::Connect(const std::string&, int) {
    // LinkClient::Connect catches only SocketError, so this reaches its caller, and an earlier
    // connection is left untouched.
    throw std::logic_error("Throttling is not supported over KCP");
}

}  // namespace velkor
