#pragma once

#include <atomic>
#include <future>
#include <map>
#include <mutex>

#include "platform/cluster/cluster_services.h"
#include "platform/cluster/route.h"

namespace velkor {

enum class ServiceDiscoveryAction { ServerAdded, ServerRemoved };

class BaseRemote;

/// One server's membership of the cluster: whom it knows, whom it calls, and what it answers.
class MiraboCluster {
public:
    /// Runs on any thread, and must not call back into the cluster.
    using ServiceDiscoveryListener = std::function<void(ServiceDiscoveryAction, const ClusterMember&)>;

    /// Starts on a thread of the cluster. A failure, thrown or in the future, goes back to the caller.
    using RemoteMethod = std::function<std::future<std::string>(const std::string& request)>;

    explicit MiraboCluster(std::shared_ptr<IClusterServices> services) : _services(std::move(services)) {}
    ~MiraboCluster() { Terminate(); }

    /// Joins. Throws when a service cannot be reached.
    void Initialize(const ClusterSettings& settings, ClusterMember self);
    void Terminate();

    /// It is told at once of the servers that are already known.
    void AddServiceDiscoveryListener(ServiceDiscoveryListener listener);

    /// Throws when that name and method are taken.
    void RegisterRemote(const std::string& name, const std::string& method, RemoteMethod implementation);
    /// Each of its methods, under its name. Throws when one of them is taken.
    void RegisterRemote(BaseRemote& remote);

    /// Blocks until the answer or the time-out. Throws `RpcError`.
    std::string Rpc(const std::string& serverId, const Route& route, const std::string& request);

private:
    void Synchronise(const std::vector<ClusterMember>& members, const std::vector<std::string>& typeFilters);
    std::string Serve(const std::string& routeText, const std::string& request);

    std::shared_ptr<IClusterServices> _services;
    std::unique_ptr<IRpcTransport> _transport;
    std::unique_ptr<IServiceRegistry> _registry;
    std::atomic<bool> _leaving = false;

    std::mutex _lock;  ///< guards what follows
    std::vector<ClusterMember> _known;
    std::vector<ServiceDiscoveryListener> _listeners;
    std::map<std::string, RemoteMethod> _remotes;
};

/// An object whose methods the other servers of the cluster call, each as its name, ".", the method's name.
class BaseRemote {
public:
    virtual ~BaseRemote() = default;

    virtual std::string GetName() const = 0;
    /// Its methods, by the names that callers use.
    virtual std::map<std::string, MiraboCluster::RemoteMethod> GetRemotesMap() = 0;
};

}  // namespace velkor
