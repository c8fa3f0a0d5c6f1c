/*
 * Keeps a room status from the count of running matches and passes it to the scheduler link.
 * Update drives it: it recomputes the status, sends a change, runs the terminate action once the
 * room is terminated, and pings when the interval has passed. Terminate only starts the wind-down;
 * the later step to Terminated comes from RefreshStatus when no match is left, or at once from
 * ForceTerminatedStatus.
 */
#include "server/scheduler/gameplay_valdore_client.h"

#include "engine/io/json.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "server/scheduler/valdore_client.h"

namespace velkor {

GameplayValdoreClient::GameplayValdoreClient(Settings settings, std::function<void()> onTerminating,
                                             std::function<void()> terminateAction)
    : _settings(std::move(settings)), _terminateAction(std::move(terminateAction)) {
    ValdoreClient::Registration registration{.apiUrl = _settings.valdoreUrl};
    if (onTerminating)
        registration.onTerminating = [&world = World::Current(), onTerminating] {
            world.Post(onTerminating);
        };
    Service<ValdoreClient>().Initialize(std::move(registration));
}

void GameplayValdoreClient::Update() {
    if (RefreshStatus()) SendStatus();
    // The member is emptied before the action is called, so later updates, or one made from within
    // the action, cannot run it again.
    if (_status == RoomStatus::Terminated && _terminateAction) std::exchange(_terminateAction, nullptr)();
    // Without an earlier ping the first update pings at once.
    if (!_lastPing || Time::RealNow() - *_lastPing >= _settings.valdoreUpdateInterval) {
        PingValdore();
        _lastPing = Time::RealNow();
    }
}

void GameplayValdoreClient::PingValdore() {
    Service<ValdoreClient>().Ping(Metadata());
}

void GameplayValdoreClient::Terminate() {
    // A terminated room must not fall back to Terminating.
    if (_status == RoomStatus::Terminated) return;
    _status = RoomStatus::Terminating;
    SendStatus();
}

void GameplayValdoreClient::ForceTerminatedStatus() {
    // Sends nothing if the room was terminated already. The terminate action is left to the next
    // Update.
    if (std::exchange(_status, RoomStatus::Terminated) != RoomStatus::Terminated) SendStatus();
}

void GameplayValdoreClient::SendStatus() {
    Service<ValdoreClient>().UpdateStatus(_status, Metadata());
}

void GameplayValdoreClient::UpdateAndForceSendStatus() {
    RefreshStatus();
    SendStatus();
}

bool GameplayValdoreClient::RefreshStatus() {
    const RoomStatus before = _status;
    const bool isFull = _activeMatches >= _settings.maxNumberOfMatches;
    // With 10 matches and 70 percent this is 7: the room is occupied at 10, stays so at 9 and 8,
    // and is ready again at 7. The gap keeps the status from flipping with each match. The 64-bit
    // product cannot overflow.
    const int64_t readyAgainAt = int64_t{_settings.maxNumberOfMatches} * _settings.percentageUsage / 100;
    if (before == RoomStatus::Ready && isFull) _status = RoomStatus::Occupied;
    // The test for a full room still matters at 100 percent or more, where the threshold alone
    // would let a full room be ready.
    if (before == RoomStatus::Occupied && !isFull && _activeMatches <= readyAgainAt)
        _status = RoomStatus::Ready;
    // The two tests above start from Ready or Occupied, so a terminating room never takes matches
    // again.
    if (before == RoomStatus::Terminating && _activeMatches == 0) _status = RoomStatus::Terminated;
    return _status != before;
}

std::string GameplayValdoreClient::Metadata() const {
    return Json::Object({{"max_matches", std::to_string(_settings.maxNumberOfMatches)},
                         {"serverId", _settings.serverId},
                         {"region", _settings.region},
                         {"debugging", "test"}})
        .Dump();
}

}  // namespace velkor
