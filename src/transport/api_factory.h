#pragma once

#include <memory>

#include "transport/networking_config.h"

// The game runs on KCP. For any other choice both factories throw "Implementation needed".

namespace velkor {

class IClient;
class IServer;

namespace ClientApiFactory {
std::shared_ptr<IClient> CreateClient(ConnectionAPI api);
}

namespace ServerApiFactory {
std::shared_ptr<IServer> CreateServer(ConnectionAPI api);
}

}  // namespace velkor
