/*
 * Connects servers of one process through shared maps instead of a network. A call looks up the
 * target's door by id and runs its handler directly on the calling thread. Joining or leaving
 * sends the full member list to the registered observers. Transports and registrations share
 * ownership of the cluster, so it outlives them whatever the order in which they go.
 */
#include <map>
#include <mutex>
#include <shared_mutex>

#include "platform/cluster/cluster_services.h"

namespace velkor {
namespace {

/// A server's handler, which must not be running when the server leaves.
struct Door {
    // Calls hold this shared, so several can run at once; a leaving transport takes it
    // exclusively.
    std::shared_mutex inUse;
    IRpcTransport::Handler handler;
};

class InProcessCluster final : public IClusterServices,
                               public std::enable_shared_from_this<InProcessCluster> {
public:
    std::unique_ptr<IRpcTransport> OpenTransport(const ClusterSettings&, const ClusterMember& self,
                                                 IRpcTransport::Handler handler) override {
        auto transport = std::make_unique<Transport>(shared_from_this());
        // The handler is set before the door enters the map, so no caller can find a door that is
        // not ready.
        transport->door->handler = std::move(handler);
        std::scoped_lock lock(_lock);
        _doors[self.id] = transport->door;
        return transport;
    }

    std::unique_ptr<IServiceRegistry> Register(const ClusterSettings&, const ClusterMember& self,
                                               IServiceRegistry::Observer observer) override {
        // Held during the announcement too, which keeps observers to one call at a time. An
        // observer must not register or unregister here, since the mutex is not recursive.
        std::scoped_lock lock(_lock);
        _members[self.id] = {self, std::move(observer)};
        Announce();
        return std::make_unique<Registration>(shared_from_this(), self.id);
    }

private:
    struct Transport final : IRpcTransport {
        explicit Transport(std::shared_ptr<InProcessCluster> owner) : cluster(std::move(owner)) {}
        ~Transport() override {
            // Waits for the calls in progress, so the handler's owner can be destroyed afterwards.
            // The door stays in the map; a later call meets the empty handler, whose exception
            // reaches the caller as `RpcError`.
            std::scoped_lock lock(door->inUse);
            door->handler = nullptr;
        }

        std::string Call(const ClusterMember& target, const std::string& route,
                         const std::string& body) override {
            // The cluster's lock is released again before the handler runs, so a slow call does
            // not hold up others.
            const std::shared_ptr<Door> other = cluster->DoorOf(target.id);
            std::shared_lock lock(other->inUse);
            try {
                return other->handler(route, body);
            } catch (const std::exception& error) {
                throw RpcError(error.what());
            }
        }

        std::shared_ptr<InProcessCluster> cluster;
        std::shared_ptr<Door> door = std::make_shared<Door>();
    };

    struct Registration final : IServiceRegistry {
        Registration(std::shared_ptr<InProcessCluster> owner, std::string memberId)
            : cluster(std::move(owner)), id(std::move(memberId)) {}
        ~Registration() override {
            std::scoped_lock lock(cluster->_lock);
            // Erased first, so the leaving server's own observer is not called any more.
            cluster->_members.erase(id);
            cluster->Announce();
        }

        std::shared_ptr<InProcessCluster> cluster;
        std::string id;
    };

    std::shared_ptr<Door> DoorOf(const std::string& id) {
        std::scoped_lock lock(_lock);
        return _doors.at(id);
    }

    void Announce() const {
        // The list is complete before the first observer runs, and it includes the observer's own
        // server.
        std::vector<ClusterMember> all;
        for (const auto& [id, entry] : _members) all.push_back(entry.first);
        for (const auto& [id, entry] : _members) entry.second(all);
    }

    std::mutex _lock;
    std::map<std::string, std::shared_ptr<Door>> _doors;
    std::map<std::string, std::pair<ClusterMember, IServiceRegistry::Observer>> _members;
};

}  // namespace

std::shared_ptr<IClusterServices> MakeInProcessClusterServices() {
    return std::make_shared<InProcessCluster>();
}

}  // namespace velkor
