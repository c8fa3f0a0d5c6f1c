#pragma once

#include <atomic>
#include <thread>

#include "platform/scheduler/room_scheduler.h"

namespace velkor {

/// The server's link to the room scheduler, as `Service<ValdoreClient>()`. A thread of its own keeps the room
/// alive, also while the main thread waits for the backend.
class ValdoreClient {
public:
    using Status = RoomStatus;

    struct Registration {
        std::string apiUrl;
        std::string scheduler;
        std::string id;
        bool autoPing = true;
        float pingInterval = 30.0f;           ///< s; the fraction is dropped
        std::function<void()> onTerminating;  ///< may be called on any thread
        std::string metadata = "{}";          ///< of the keep-alive pings
    };

    ValdoreClient();

    /// Acts only once.
    void Initialize(Registration registration);

    /// Logs an error when it is false; the calls below then do nothing.
    bool IsInitialized() const;
    /// With the metadata of the registration.
    void Ping();
    void Ping(const std::string& metadata);
    void UpdateStatus(Status status, const std::string& metadata);

private:
    /// The keep-alive thread: a ping after each interval, from the first interval on, until it is stopped.
    void AutopingFunction(std::stop_token stop);

    RoomScheduler& _scheduler;
    std::atomic<bool> _initialized = false;  ///< the keep-alive thread reads it
    // Set before the keep-alive thread starts, and never after.
    bool _autoPingEnable = true;
    float _pingInterval = 30.0f;  ///< s
    std::string _metadata = "{}";
    std::jthread _keepAlive;
};

}  // namespace velkor
