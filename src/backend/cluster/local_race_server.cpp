/*
 * Runs a race server's world on a thread of its own, from construction until the loop ends or the
 * destructor stops it. The world lives on that thread's stack; `_world` lends it to the
 * destructor, under `_lock`, while the loop runs.
 */
#include "backend/cluster/local_race_server.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/unique_id.h"
#include "platform/cluster/cluster_services.h"
#include "server/boot/server_loop.h"
#include "server/boot/server_startup.h"

namespace velkor {

LocalRaceServer::LocalRaceServer(std::shared_ptr<IClusterServices> services, int port)
    : _thread([this, services = std::move(services), port] { Run(services, port); }) {}

LocalRaceServer::~LocalRaceServer() {
    {
        std::scoped_lock lock(_lock);
        _stopping = true;
        if (_world) _world->Post([world = _world] { world->Quit(); });
    }
    _thread.join();
}

void LocalRaceServer::Run(std::shared_ptr<IClusterServices> services, int port) {
    Log::Guard("The local race server", [&] {
        World world;
        world.Provide(std::move(services));
        Service<Random>().Seed(UnpredictableSeed());
        // Named anew in each process, since the races of the last one ended with it.
        SceneObject::Create("Server").AddComponent<ServerStartup>(
            ServerDefines{.port = port, .serverId = "local-" + UniqueId::Generate().ToString()});
        {
            std::scoped_lock lock(_lock);
            // Checked under the lock that publishes `_world`: a destructor that came earlier found
            // no world to tell to quit, and would wait in `join` for a loop nobody stops.
            if (_stopping) return;
            _world = &world;
        }
        RunServerLoop(world);
        std::scoped_lock lock(_lock);
        // Cleared before `world` is destroyed, so that the destructor cannot post to a dead one.
        _world = nullptr;
    });
    _ended = true;
}

}  // namespace velkor
