#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "car/car.h"
#include "data/match/bot_profile_config.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "race/controllers/race_setup.h"
#include "race/match/driver_info.h"
#include "race/match/race_state.h"

namespace velkor {

class BotBehaviourConfig;
class IAbilityRace;
class IEmojiRace;
class IPhotoFinishRace;
class IMatchDependencyInjection;
struct ClientRaceDependencies;
struct RaceAnalytics;
struct RaceOutcome;

/// One race, as a client's match or a match server drives it. Hold it by a Ref: Release destroys it.
///
/// Ready -> Waiting (the first car) -> Countdown -> InRace -> Finished, or Aborted from any of them.
/// What only some modes have, each mode offers through the interface that it returns.
class AGameController : public Component {
public:
    static constexpr int MaxCars = 8;

    // Set-up, in this order. The first two may be left out.
    virtual void SetClientOnlyDependencies(const ClientRaceDependencies& dependencies) = 0;
    virtual void SetupSimulationDependencies(const IMatchDependencyInjection& dependencies) = 0;
    /// Loads the track: a server at once, a client over the frames that its scenes take.
    virtual void Setup(RaceSetup setup) = 0;

    // Cars. An add is refused when the id is taken, the race is full or there is no such slot. The car is in
    // the race state at once, and in AllCars when the track has loaded.
    virtual bool AddLocalPlayerCar(ClientId id, DriverInfo driver, int spawnSlot, float bestLapTime) = 0;
    virtual bool AddBotCar(ClientId id, DriverInfo driver, int spawnSlot,
                           std::shared_ptr<const BotBehaviourConfig> config, BotProfileConfig botProfile) = 0;
    /// A racer who drives somewhere else.
    virtual bool AddCar(ClientId id, DriverInfo driver, int spawnSlot) = 0;
    virtual void RemoveCar(ClientId id) = 0;
    /// A server first drives the car on for the `advanceSeconds` in which its player has sent nothing.
    virtual void SwitchToAI(ClientId id, float advanceSeconds, bool slow) = 0;
    virtual void SwitchToPlayer(ClientId id) = 0;

    // The course of the race.
    virtual void StartCountDownServer(std::function<void()> onEnd, float seconds) = 0;
    virtual void StartCountDownClient(std::function<void()> onEnd, float seconds) = 0;
    virtual void StartRace() = 0;
    virtual void AbortRace() = 0;
    /// The results of the race that ended in `state`, whose cars get back the names that the wire left out.
    virtual std::vector<DriverInfo> SyncRaceEnd(RaceState& state) = 0;
    /// Ends an online race with the last state that its server sent, finished or aborted, and raises
    /// RaceEnded. A race on this machine alone ends by itself.
    virtual void ConcludeRace(RaceState& final) = 0;
    /// Destroys the track, the cars and this controller. A second call does nothing.
    virtual void Release() = 0;

    // What arrives from the other end.
    virtual void SyncRaceState(const RaceState& state) = 0;
    virtual void ServerReceiveInputs(ClientId id, std::span<const UserInput> inputs) = 0;

    /// Null in a mode without abilities, without emoji, or without photo finishes.
    virtual IAbilityRace* AbilityRace() { return nullptr; }
    virtual IEmojiRace* EmojiRace() { return nullptr; }
    virtual const IPhotoFinishRace* PhotoFinishRace() const { return nullptr; }

    // What the match is to relay.
    virtual void OnBotSendEmoji(std::function<void(ClientId bot, int emojiId)> callback) = 0;
    virtual void OnBotUseAbility(std::function<void(ClientId bot, int slot)> callback) = 0;

    virtual const OrderedMap<ClientId, Ref<ICar>>& AllCars() const = 0;
    virtual const OrderedMap<ClientId, DriverInfo>& AllDrivers() const = 0;
    virtual RaceState& CurrentState() = 0;
    virtual const RaceAnalytics& RaceAnalyticsData() const = 0;

    /// Raised once, when the race is over and any photo finish has played. A client's race only.
    Event<const RaceOutcome&> RaceEnded;
    /// The application was paused for longer than a connection survives.
    Event<> OnTimeout;
    /// Network time at which the countdown ends; the match keeps it here.
    float CountdownEndTime() const { return _countdownEndTime; }
    void SetCountdownEndTime(float time) { _countdownEndTime = time; }

private:
    float _countdownEndTime = 0.0f;
};

}  // namespace velkor
