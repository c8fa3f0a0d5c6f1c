/*
 * Connects the race server to the cluster and keeps a list of the metagame servers that share its
 * stack. Discovery events add and remove entries, and RPC picks one at random for each call. The
 * list, the ready callback and the random generator are shared between threads under one lock.
 * Discovery is listened to only after the cluster has started, so Initialize has to come first.
 */
#include "server/cluster/mirabo_cluster_server.h"

#include <climits>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

// A provided service is wrapped with an empty owner, so the returned pointer never deletes it; one
// made for the network is owned as usual.
std::shared_ptr<IClusterServices> ServicesOf(World& world) {
    IClusterServices* provided = world.FindService<IClusterServices>();
    // The world keeps a provided one for longer than any server.
    return provided ? std::shared_ptr<IClusterServices>(std::shared_ptr<void>(), provided)
                    : MakeNetworkClusterServices();
}

/// What a server of the cluster tells of itself in its metadata text.
struct ServerMetadata {
    std::string stack = "default";

    void Fields(auto& field) { field("stack", stack); }
};

/// None when the metadata is unreadable.
std::optional<std::string> StackOf(const ClusterMember& server) {
    try {
        return FromJsonText<ServerMetadata>(server.metadata).stack;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace

// The cluster's initializer reads _world, which therefore has to be declared before it.
MiraboClusterServer::MiraboClusterServer(ClusterSettings settings, std::string serverId, std::string stack,
                                         std::function<void()> ready)
    : _world(World::Current()),
      _settings(std::move(settings)),
      _server{.id = std::move(serverId), .type = "game", .hostname = MachineName()},
      _stack(std::move(stack)),
      _ready(std::move(ready)),
      _cluster(ServicesOf(_world)) {}

bool MiraboClusterServer::Initialize() {
    try {
        _cluster.Initialize(_settings, _server);
    } catch (const std::exception& error) {
        Log::Error("Failed to initialize mirabo server! {}", error.what());
        return true;
    }
    _cluster.AddServiceDiscoveryListener(std::bind_front(&MiraboClusterServer::OnDiscovery, this));
    return false;
}

void MiraboClusterServer::AddServer(const std::string& id) {
    std::scoped_lock lock(_lock);
    _validServers.push_back(id);
    // The exchange leaves the callback empty, so it is posted once, even if the list runs empty
    // and fills again. Posting also keeps it from running under this lock.
    if (_ready) _world.Post(std::exchange(_ready, nullptr));
}

void MiraboClusterServer::RemoveServer(const std::string& id) {
    std::scoped_lock lock(_lock);
    if (const auto found = std::ranges::find(_validServers, id); found != _validServers.end())
        _validServers.erase(found);
}

bool MiraboClusterServer::RPC(const Route& route, const std::string& request,
                              const std::function<bool(const std::string&)>& parse) {
    try {
        // PickServer has released the lock by the time the call blocks, so discovery can go on
        // meanwhile.
        if (!parse(_cluster.Rpc(PickServer(), route, request))) throw RpcError("malformed reply");
        return true;
    } catch (const std::exception& error) {
        Log::Error("Failed to RPC route: {}, error: {}", route.ToString(), error.what());
        return false;
    }
}

std::string MiraboClusterServer::MachineName() {
    // Zeroed and one byte longer than the length passed on, so even a truncated name is
    // terminated.
    char name[HOST_NAME_MAX + 1] = {};
    return gethostname(name, HOST_NAME_MAX) == 0 ? name : "localhost";
}

void MiraboClusterServer::OnDiscovery(ServiceDiscoveryAction action, const ClusterMember& server) {
    // Unreadable metadata gives an empty optional, which never equals a stack, so such a server is
    // passed over.
    if (server.type != "metagame" || StackOf(server) != _stack) return;
    if (action == ServiceDiscoveryAction::ServerAdded) return AddServer(server.id);
    RemoveServer(server.id);
}

std::string MiraboClusterServer::PickServer() {
    std::scoped_lock lock(_lock);
    if (_validServers.empty()) throw RpcError("no metagame server is known");
    // Returns a copy, which stays valid when the discovery thread erases the entry.
    return _validServers[static_cast<size_t>(_random.Range(0, static_cast<int>(_validServers.size())))];
}

}  // namespace velkor
