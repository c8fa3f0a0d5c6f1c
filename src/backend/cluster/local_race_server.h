#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace velkor {

class IClusterServices;
class World;

/// A race server of the backend's own, for when there is no cluster: the dedicated race server on a thread of
/// this process, which finds the backend over in-process cluster services.
class LocalRaceServer {
public:
    /// Returns at once; the server joins when its thread has started. `services` are the backend's.
    LocalRaceServer(std::shared_ptr<IClusterServices> services, int port);
    /// Ends its matches at once.
    ~LocalRaceServer();

    /// Once it has given up, as when its port is taken.
    bool HasEnded() const { return _ended; }

private:
    void Run(std::shared_ptr<IClusterServices> services, int port);

    std::mutex _lock;  ///< guards the next two
    World* _world = nullptr;
    bool _stopping = false;
    std::atomic<bool> _ended = false;
    std::thread _thread;
};

}  // namespace velkor
