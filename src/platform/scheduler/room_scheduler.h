#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"

namespace velkor {

enum class RoomStatus { Ready, Occupied, Terminating, Terminated };
VELKOR_ENUM_NAMES(RoomStatus, Ready, Occupied, Terminating, Terminated);

/// Stands in for the client library of the service that starts and stops game rooms. It logs each call and
/// accepts it. Any thread may use it.
class RoomScheduler {
public:
    void SetOnTerminating(std::function<void()> callback);

    /// Without a scheduler name and a room id, the room is the one that the service started.
    bool Initialize(const std::string& apiUrl, const std::string& scheduler, const std::string& roomId);
    void Ping(const std::string& metadata);
    void Report(RoomStatus status, const std::string& metadata);

    /// Plays the service's part: asks the room to finish its matches and end.
    void RequestTermination();

    /// The latest calls, oldest first, such as "Ready {...}" and "Ping {}".
    std::vector<std::string> Calls() const;

private:
    void Record(std::string call);

    mutable std::mutex _lock;
    std::function<void()> _onTerminating;
    std::deque<std::string> _calls;
};

}  // namespace velkor
