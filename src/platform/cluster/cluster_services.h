#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/cluster/cluster_settings.h"

namespace velkor {

/// A call that failed, here or at the server that was asked.
struct RpcError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Keeps this server listed for as long as it lives, and tells who else is.
class IServiceRegistry {
public:
    /// Gets the whole list whenever it may have changed, on any thread, one call at a time.
    using Observer = std::function<void(const std::vector<ClusterMember>&)>;

    virtual ~IServiceRegistry() = default;
};

/// Carries calls between servers for as long as it lives. Bodies are bytes.
class IRpcTransport {
public:
    /// Answers an incoming call, or throws. It may block, and may run on several threads at once.
    using Handler = std::function<std::string(const std::string& route, const std::string& body)>;

    virtual ~IRpcTransport() = default;

    /// What others need, besides the id, to call this server.
    virtual std::string Address() const { return {}; }

    /// Blocks until the answer or the time-out. Throws `RpcError`.
    virtual std::string Call(const ClusterMember& target, const std::string& route,
                             const std::string& body) = 0;
};

/// What a cluster runs on. Both throw when their service cannot be reached.
class IClusterServices {
public:
    virtual ~IClusterServices() = default;

    virtual std::unique_ptr<IRpcTransport> OpenTransport(const ClusterSettings& settings,
                                                         const ClusterMember& self,
                                                         IRpcTransport::Handler handler) = 0;
    virtual std::unique_ptr<IServiceRegistry> Register(const ClusterSettings& settings,
                                                       const ClusterMember& self,
                                                       IServiceRegistry::Observer observer) = 0;
};

/// etcd, with NATS or gRPC.
std::shared_ptr<IClusterServices> MakeNetworkClusterServices();

/// For servers in one process, who share the result. A call is answered on its caller's thread, so it needs
/// nobody's main loop unless its method does.
std::shared_ptr<IClusterServices> MakeInProcessClusterServices();

}  // namespace velkor
