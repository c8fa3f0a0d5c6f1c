/*
 * Ties a server to its cluster by means of a transport for calls and a registry for discovery. The
 * registry's lists are compared with the known members, and the differences go to the listeners.
 * Outgoing calls pick their target from those members, while incoming ones are matched to
 * registered remotes by service and method. Both directions release the lock before they block.
 */
#include "platform/cluster/mirabo_cluster.h"

#include "engine/core/log.h"

namespace velkor {
namespace {

/// How soon a call that waits for its method notices that the server is leaving.
constexpr std::chrono::milliseconds LeaveCheckInterval{20};

}  // namespace

void MiraboCluster::Initialize(const ClusterSettings& settings, ClusterMember self) {
    _leaving = false;
    // The transport comes first because the registry must publish the address that it supplies.
    auto transport = _services->OpenTransport(settings, self, std::bind_front(&MiraboCluster::Serve, this));
    self.address = transport->Address();
    _transport = std::move(transport);
    _registry = _services->Register(
        settings, self, [this, filters = settings.discovery.serverTypeFilters](const auto& members) {
            Synchronise(members, filters);
        });
}

void MiraboCluster::Terminate() {
    // Set before the transport closes: `Serve` watches this flag, and closing may wait for calls
    // that are still being served.
    _leaving = true;
    {
        std::scoped_lock lock(_lock);
        _listeners.clear();
    }
    // Reset without the lock, because a registry's thread may be waiting for it in `Synchronise`
    // and could then never be joined. Leaving the list before closing the transport lets others
    // stop calling first.
    _registry.reset();
    _transport.reset();
}

void MiraboCluster::AddServiceDiscoveryListener(ServiceDiscoveryListener listener) {
    // One lock covers both the replay and the insertion, so no change can slip between them and be
    // missed or told twice.
    std::scoped_lock lock(_lock);
    for (const ClusterMember& member : _known) listener(ServiceDiscoveryAction::ServerAdded, member);
    _listeners.push_back(std::move(listener));
}

void MiraboCluster::RegisterRemote(const std::string& name, const std::string& method,
                                   RemoteMethod implementation) {
    std::scoped_lock lock(_lock);
    if (!_remotes.try_emplace(name + "." + method, std::move(implementation)).second) {
        throw std::logic_error("tried to register same remote twice! remote name: " + name);
    }
}

void MiraboCluster::RegisterRemote(BaseRemote& remote) {
    for (auto& [method, implementation] : remote.GetRemotesMap())
        RegisterRemote(remote.GetName(), method, std::move(implementation));
}

std::string MiraboCluster::Rpc(const std::string& serverId, const Route& route, const std::string& request) {
    std::unique_lock lock(_lock);
    const auto found = std::ranges::find(_known, serverId, &ClusterMember::id);
    if (!_transport || found == _known.end()) throw RpcError("unknown server " + serverId);
    // Copied because `_known` may be replaced once the lock is gone. The lock must go: the call
    // blocks, and in one process it may enter `Serve` of this same object.
    const ClusterMember target = *found;
    lock.unlock();
    return _transport->Call(target, route.ToString(), request);
}

void MiraboCluster::Synchronise(const std::vector<ClusterMember>& members,
                                const std::vector<std::string>& typeFilters) {
    std::vector<ClusterMember> current = members;
    std::erase_if(current, [&](const ClusterMember& member) {
        return !typeFilters.empty() && std::ranges::count(typeFilters, member.type) == 0;
    });

    std::scoped_lock lock(_lock);
    // Members are compared in full, not by id alone. A server whose metadata changed is thus
    // reported as removed and then as added, which is why removals go first.
    const auto reportMissing = [&](ServiceDiscoveryAction action, const auto& these, const auto& from) {
        for (const ClusterMember& member : these) {
            if (std::ranges::count(from, member) > 0) continue;
            for (const auto& listener : _listeners)
                Log::Guard("In a discovery listener", [&] { listener(action, member); });
        }
    };
    reportMissing(ServiceDiscoveryAction::ServerRemoved, _known, current);
    reportMissing(ServiceDiscoveryAction::ServerAdded, current, _known);
    _known = std::move(current);
}

std::string MiraboCluster::Serve(const std::string& routeText, const std::string& request) {
    const Route route = Route::FromString(routeText);
    std::unique_lock lock(_lock);
    const auto found = _remotes.find(route.service + "." + route.method);
    if (found == _remotes.end()) throw RpcError("no remote serves " + routeText);
    const RemoteMethod method = found->second;
    lock.unlock();

    // The answer may depend on another thread, so the wait is cut into short slices. A departure
    // is noticed after about 20 ms, even if the method never finishes.
    std::future<std::string> answer = method(request);
    while (answer.wait_for(LeaveCheckInterval) == std::future_status::timeout) {
        if (_leaving) throw RpcError("the server is leaving the cluster");
    }
    // Also rethrows an exception that the method stored in its future.
    return answer.get();
}

}  // namespace velkor
