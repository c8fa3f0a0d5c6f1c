#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/cluster/cluster_settings.h"
#include "server/scheduler/gameplay_valdore_client.h"
#include "transport/networking_config.h"

namespace velkor {

/// The dedicated server's settings.
struct ServerDefines {
    using Environment = std::function<const char*(const char* name)>;

    /// The defaults, and what the environment's variables say instead. A malformed value throws, naming its
    /// variable but never quoting it.
    static ServerDefines FromEnvironment(const Environment& environment);

    int port = 7777;
    std::string serverId;
    std::string stack = "default";
    ClusterSettings cluster;
    GameplayValdoreClient::Settings scheduler;
    NetworkingConfig networking;
};

}  // namespace velkor
