/*
 * Runs the shared link server over KCP and polls it from the world's LateUpdate between Listen and
 * Stop.
 */
#include "transport/link/kcp_server.h"

#include "engine/scene/world.h"
#include "platform/kcp/kcp_link.h"
#include "transport/link/kcp_framing.h"

namespace velkor {

KcpServer::KcpServer() : LinkServer(std::make_shared<KcpFraming>()) {}

bool KcpServer::Listen(int port) {
    if (!LinkServer::Listen(port)) return false;
    // Subscribed only once listening has succeeded. The call names LinkServer::Poll because this
    // class's own Poll does nothing.
    _pump = World::Current().On(Phase::LateUpdate).Subscribe([this] { LinkServer::Poll(); });
    return true;
}

void KcpServer::Stop() {
    _pump.Reset();
    LinkServer::Stop();
}

std::unique_ptr<ILink> KcpServer::OpenLink(int port, int connectionLimit) {
    return std::make_unique<KcpLink>(CurrentDatagramNetwork().Listen(port), connectionLimit);
}

}  // namespace velkor
