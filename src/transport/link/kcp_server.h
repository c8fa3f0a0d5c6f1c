#pragma once

#include "engine/core/event.h"
#include "transport/link/link_server.h"

namespace velkor {

/// The game's server, over KCP on the current world's datagram network. It pumps itself after the updates
/// of each frame.
class KcpServer final : public LinkServer {
public:
    KcpServer();

    bool Listen(int port) override;
    void Stop() override;
    void Poll() override {}

private:
    std::unique_ptr<ILink> OpenLink(int port, int connectionLimit) override;

    Subscription _pump;
};

}  // namespace velkor
