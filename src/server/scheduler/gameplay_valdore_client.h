#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scheduler/room_scheduler.h"

namespace velkor {

/// Tells the room scheduler whether this server can take more matches.
class IGameplayValdoreClient {
public:
    virtual ~IGameplayValdoreClient() = default;

    virtual void SetActiveMatches(int count) = 0;
    /// Once a frame: reports a change of status, pings when that is due, and ends a terminated room.
    virtual void Update() = 0;
    /// The room plays its matches out, and then ends.
    virtual void Terminate() = 0;
    virtual void ForceTerminatedStatus() = 0;
    virtual void SendStatus() = 0;
    virtual void UpdateAndForceSendStatus() = 0;
};

class NullGameplayValdoreClient final : public IGameplayValdoreClient {
public:
    void SetActiveMatches(int) override {}
    void Update() override {}
    void Terminate() override {}
    void ForceTerminatedStatus() override {}
    void SendStatus() override {}
    void UpdateAndForceSendStatus() override {}
};

class GameplayValdoreClient final : public IGameplayValdoreClient {
public:
    struct Settings {
        std::string valdoreUrl;
        std::string serverId;
        std::string region;
        int maxNumberOfMatches = 1;
        int percentageUsage = 70;        ///< a full room is ready again at this share of its capacity
        int valdoreUpdateInterval = 25;  ///< s between pings
    };

    /// Registers the room. The scheduler's request to terminate reaches `onTerminating` on the main thread,
    /// in a later frame; `terminateAction` runs once the room has terminated.
    GameplayValdoreClient(Settings settings, std::function<void()> onTerminating,
                          std::function<void()> terminateAction);

    void SetActiveMatches(int count) override { _activeMatches = count; }
    void Update() override;
    void Terminate() override;
    void ForceTerminatedStatus() override;
    void SendStatus() override;
    void UpdateAndForceSendStatus() override;

private:
    /// Whether the status has changed.
    bool RefreshStatus();
    void PingValdore();
    std::string Metadata() const;

    Settings _settings;
    std::function<void()> _terminateAction;
    RoomStatus _status = RoomStatus::Ready;
    int _activeMatches = 0;
    std::optional<double> _lastPing;  ///< s, real time
};

}  // namespace velkor
