#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include "engine/core/random.h"
#include "platform/cluster/mirabo_cluster.h"

namespace velkor {

class World;

/// The race server's place in the cluster.
class IClusterServerInterface {
public:
    virtual ~IClusterServerInterface() = default;

    /// True when it has failed.
    virtual bool Initialize() = 0;
    virtual void Destroy() = 0;

    virtual void AddServer(const std::string& id) = 0;
    virtual void RemoveServer(const std::string& id) = 0;

    /// Calls one of the backend's servers, and blocks until it answers. `parse` takes the reply's bytes and
    /// says whether it could read them. Any failure is logged, and gives false.
    virtual bool RPC(const Route& route, const std::string& request,
                     const std::function<bool(const std::string&)>& parse) = 0;

    /// Throws when one of its methods is taken.
    virtual void RegisterRemote(BaseRemote& remote) = 0;
};

/// Joins the cluster as a "game" server, and keeps track of the metagame servers of its own stack.
class MiraboClusterServer final : public IClusterServerInterface {
public:
    /// `ready` runs once, on the main thread, when the first of those servers has been found. It uses the
    /// world's `IClusterServices` if one was provided, and the network otherwise.
    MiraboClusterServer(ClusterSettings settings, std::string serverId, std::string stack,
                        std::function<void()> ready);

    bool Initialize() override;
    void Destroy() override { _cluster.Terminate(); }
    void AddServer(const std::string& id) override;
    void RemoveServer(const std::string& id) override;
    bool RPC(const Route& route, const std::string& request,
             const std::function<bool(const std::string&)>& parse) override;
    void RegisterRemote(BaseRemote& remote) override { _cluster.RegisterRemote(remote); }

    static std::string MachineName();

private:
    void OnDiscovery(ServiceDiscoveryAction action, const ClusterMember& server);
    std::string PickServer();

    World& _world;
    ClusterSettings _settings;
    ClusterMember _server;
    std::string _stack;

    std::mutex _lock;  ///< guards the next three against the discovery thread
    std::vector<std::string> _validServers;
    std::function<void()> _ready;
    Random _random{UnpredictableSeed()};

    MiraboCluster _cluster;  ///< last, so that its threads end first
};

}  // namespace velkor
