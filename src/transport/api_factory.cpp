/*
 * Checks the requested API first and then builds the matching client or server, reading the
 * throttle settings at the moment a client is created.
 */
#include "transport/api_factory.h"

#include "engine/scene/world.h"
#include "transport/link/kcp_game_client.h"
#include "transport/link/kcp_server.h"

namespace velkor {
namespace {

void RequireKcp(ConnectionAPI api) {
    if (api != ConnectionAPI::Kcp) throw std::logic_error("Implementation needed");
}

}  // namespace

std::shared_ptr<IClient> ClientApiFactory::CreateClient(ConnectionAPI api) {
    RequireKcp(api);
    const ThrottleConfig& throttle = Service<ThrottleConfig>();
    if (!throttle.enabled) return std::make_shared<KcpGameClient>();
    // The client is still built normally; it is the later Connect that throws, since this
    // throttler opens no link.
    return std::make_shared<KcpGameClient>(std::make_unique<KcpGameClient::Throttler>(throttle.Line()));
}

std::shared_ptr<IServer> ServerApiFactory::CreateServer(ConnectionAPI api) {
    RequireKcp(api);
    return std::make_shared<KcpServer>();
}

}  // namespace velkor
