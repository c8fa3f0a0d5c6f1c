/*
 * Runs one step of a versus race, its countdowns, and a client's catching up with the server.
 * Server states arrive through SyncRaceState, which copies times, energy and cooldowns at once but
 * only keeps lap, rank and finish for later; OnFixedStep applies those when a car's reconciliation
 * flag is up. Finish positions take a separate path: the first finished state of the local car
 * starts a routine that ends its race on screen. Waiting is done in routines, so members can
 * change between their steps.
 */
#include "race/controllers/versus_game_controller.h"

#include <utility>

#include "car/abilities/ability_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/waits.h"
#include "race/presentation/camera_shots.h"
#include "track/race_line_tracker.h"
#include "track/track_controller.h"

namespace velkor {
namespace {

/// The client's own lap timer runs smoothly, so it is left alone while it is this close to the server's.
constexpr float LapTimeToleranceSeconds = 0.03f;
/// Lets the states of cars that finish just behind arrive, and correct the position.
constexpr float OfficialPositionDelaySeconds = 1.0f;
// The time between resolving the photo finish and ending the local player's race.
constexpr float PhotoFinishSeconds = 5.0f;
constexpr float PhotoFinishResultSeconds = 2.0f;

/// Whether a server's record of a car's progress can be used as an index and counted on from.
bool IsRestorable(const RaceCarState& server) {
    // Only a state that passes reaches _lastReceivedStates, so the track lines are never restored
    // to a checkpoint out of range. The start line's own number is valid, hence the inclusive
    // limit.
    return server.checkpoint >= 0 && server.checkpoint <= RaceLineTracker::StartLineCheckpoint &&
           server.lap >= -1 && server.lap < std::numeric_limits<ClientId>::max();
}

}  // namespace

void VersusGameController::InitClientAssets() {
    AContestGameController::InitClientAssets();
    StartTrackPreviewSequenceLoop();
}

void VersusGameController::SetupHud() {
    AContestGameController::SetupHud();
    // The callback is read at each press, so it may be set before or after the HUD is built; until
    // then presses are dropped.
    _hudSubscriptions += _hud.versus->OnEmojiSent.Subscribe([this](int emojiId) {
        if (_pressedEmojiCallback) _pressedEmojiCallback(emojiId);
    });
}

// The step

void VersusGameController::OnFixedStep() {
    // Cars move and collide even while progress is not tracked. Corrected cars are resynced before
    // progress is updated, so that the step counts on from the server's lap and checkpoint, and
    // ranks come after progress because they depend on it.
    if (!BeginStep()) return;
    UpdateCarPhysics();
    SolveDynamicCollisions();
    if (!IsTrackingProgress()) return;
    ResyncCorrectedCars();
    UpdateRaceProgress();
    UpdateRanks();
    UpdateAbilities();
}

// Standings and _carsInOrder are read with the same index, so OrderStandings has to come first. A
// finished car still gets its rank, but its statistics stay as they were.
void VersusGameController::UpdateRanks() {
    OrderStandings();
    for (size_t index = 0; index < _standings.Order().size(); ++index) {
        RaceCarState& state = *_standings.Order()[index];
        state.rank = static_cast<int>(index) + 1;
        ICar* car = _carsInOrder[index];
        if (state.finished || !car) continue;

        // Reading the collision flag also uses it up, so each update reports only contact since
        // the one before.
        state.collided = car->CollisionFlagCache();
        car->SetCollisionFlagCache(false);
        state.maxSpeed = std::max(state.maxSpeed, car->Speed());
        // An online client leaves the rubberband and slipstream factors alone.
        if (_setup.role == RaceRole::OnlineClient) continue;
        CalculateRubberbandFactor(index);
        if (_state.currentState == State::InRace) CalculateAndSetSlipstreamingFactor(index);
    }
}

// A crossing that CountLap refuses has no effect. The server stops after the finish check, as
// analytics and HUD belong to the player's side.
void VersusGameController::Lapped(RaceCarState& car) {
    if (!CountLap(car)) return;
    FinishRaceIfAllFinished();
    if (IsServer()) return;
    RecordLapAnalytics(car);
    UpdateLocalPlayerLapInfo(car, false);
}

void VersusGameController::UpdateLocalPlayerLapInfo(const RaceCarState& car, bool silent) {
    if (!IsLocalPlayer(car.clientId)) return;
    // Online the server's lap times are the ones recorded, so the HUD shows them as they come (SyncCarState)
    // rather than the client's own count: a best lap is always one that the player saw.
    if (!Online()) ShowLapTimes(car);
    ShowLapNumber(car, silent);
    // Overwritten on each call, so the last lap or resync decides what is reported.
    _raceAnalytics.raceQualityData.finalPlacementClient = car.rank;
    _raceAnalytics.raceQualityData.finished = car.finished;
}

// Emoji and abilities

void VersusGameController::OnPlayerPressEmoji(std::function<void(int)> callback) {
    _pressedEmojiCallback = std::move(callback);
}

// An emoji whose sender has no car in this race is dropped.
void VersusGameController::OnReceiveEmojiClient(int emojiId, ClientId sender) {
    if (FindCar(sender)) _hud.versus->ShowEmoji(sender, emojiId);
}

bool VersusGameController::OnReceiveUseAbility(int slot, ClientId netId, float netTime, ClientId owner,
                                               Vector3 position) {
    // The base class decides first; the HUD shows nothing for a use that it refuses.
    if (!AContestGameController::OnReceiveUseAbility(slot, netId, netTime, owner, position)) return false;
    _hud.versus->ShowAbility(owner, *Abilities().FindAbility(owner, slot));
    return true;
}

// The countdown

void VersusGameController::StartCountDownServer(std::function<void()> onEnd, float seconds) {
    // With no time to wait, onEnd runs within this call and the state stays as it is. A call
    // during a running countdown is ignored, along with its onEnd.
    if (seconds <= 0.0f) {
        if (onEnd) onEnd();
    } else if (_state.currentState != State::Countdown) {
        _state.currentState = State::Countdown;
        StartRoutine(CountDownServer(std::move(onEnd), seconds));
    }
}

// The callback is taken by value so that it lives in the routine's frame across the wait.
Routine VersusGameController::CountDownServer(std::function<void()> onEnd, float seconds) {
    co_await WaitFromLoad(seconds);
    if (onEnd) onEnd();
}

void VersusGameController::StartCountDownClient(std::function<void()> onEnd, float seconds) {
    // Written as a negation so that NaN also starts the race at once.
    if (!(seconds > 0.0f)) {
        Screens().ShowHud();
        SetRaceStartHud();
        if (onEnd) onEnd();
    } else if (_state.currentState != State::Countdown) {
        _state.currentState = State::Countdown;
        StartRoutine(CountDownClient(std::move(onEnd), seconds));
    }
}

Routine VersusGameController::CountDownClient(std::function<void()> onEnd, float seconds) {
    co_await WaitForScenes();
    Screens().ShowHud();
    _hud.common->SetCountdownHud(!Online());
    _hud.common->StartCountDown(seconds, true);
    Scene().StartLights(seconds);

    // The number of the next countdown shot. With 8 s it starts at 3, and shots 3, 2 and 1 play as
    // the time left reaches 3, 2 and 1 s; with 2.5 s it starts at 2. Below 1 s it is 0, which the
    // rounded-up time never equals inside the loop, so the race view is set right away.
    int count = FloorToInt(std::min(seconds, MatchConfig::CountdownDisplayTime));
    if (count > 0) {
        PlayCarsPreviewSequenceLoop();
    } else {
        SetRaceStartHud();
    }
    for (float left = seconds; left > 0.0f; left -= Time::Delta()) {
        if (count == CeilToInt(left)) PlayCountdownPreviewSequence(count--);
        co_await NextFrame();
        // A doomed owner ends the countdown here, without music or onEnd.
        if (Owner().IsDoomed()) co_return;
    }
    // The timers take their place only now: on the grid they would stand in front of the start lights.
    _hud.common->SetRaceHud(!Online());
    Scene().PlayTrackMusic();
    if (onEnd) onEnd();
}

void VersusGameController::PlayCarsPreviewSequenceLoop() {
    // Joins a front shot at slot 0 with a rear shot at the highest slot in use; the 4 s of preview
    // are halved to 2 s.
    const CameraShots::Shot first = CameraShots::CarFront(*_trackController, 0);
    const CameraShots::Shot last = CameraShots::CarRear(*_trackController, _roster.MaxSpawnSlot());
    Camera().StartPreviewSequence(std::array{first[0], first[1], last[0], last[1]},
                                  MatchConfig::CarsPreviewTime / 2.0f, true);
}

// The last count goes to the race camera instead of another shot, so the view is in place before
// the start.
void VersusGameController::PlayCountdownPreviewSequence(int count) {
    if (count == 1) {
        SetRaceStartView();
    } else {
        CameraShots::PlayCountdown(Camera(), *_trackController, _localPlayer.spawnSlot, count);
    }
}

// For a start without countdown shots: view and timers come together.
void VersusGameController::SetRaceStartHud() {
    SetRaceStartView();
    _hud.common->SetRaceHud(!Online());
}

void VersusGameController::SetRaceStartView() {
    Camera().StopPreviewSequence();
    Camera().TrackSceneLoaded();
    _hud.common->SetWaitingPanelState(false);
    _hud.versus->StartFilterPosList();
    _hud.versus->ShowChatButton(Online());
}

// Following the server

void VersusGameController::SyncRaceState(const RaceState& state) {
    _state.raceTime = state.raceTime;
    // States of cars that this client does not have are skipped.
    for (const auto& [id, server] : state.carStates) {
        ICar* car = FindCar(id);
        if (!car) continue;
        // The state that tells of the local player's finish also brings the last lap's time, which the HUD
        // shows before it is let go.
        SyncCarState(server, *car);
        OnReceiveCarState(*server);
    }
}

// Takes over what can change at once. Lap, rank and finish wait for ForceCarRaceState. An example
// for the lap clock: if this client is 0.1 s into lap 2 while the server still reports 61.9 s of
// lap 1, the 0.1 s stays.
void VersusGameController::SyncCarState(const std::shared_ptr<RaceCarState>& server, ICar& car) {
    RaceCarState& own = *_state.FindCar(server->clientId);
    if (IsRestorable(*server)) {
        // A state that cannot be restored leaves the previous one in place for the next resync,
        // though its times and energy are still used below.
        _lastReceivedStates[server->clientId] = server;
        own.checkpoint = server->checkpoint;
    }
    // A server that has yet to count the lap that this client has seen end still times that lap: its clock
    // would take the car's back to it.
    if (server->lap >= own.lap && std::abs(own.lapTime - server->lapTime) > LapTimeToleranceSeconds)
        own.lapTime = server->lapTime;
    own.lastLapTime = server->lastLapTime;
    // The exchange stores the new time and compares the old one, so the HUD is updated on a change
    // and not with every state.
    if (IsLocalPlayer(own.clientId) && std::exchange(_shownLapTime, own.lastLapTime) != own.lastLapTime)
        ShowLapTimes(own);
    own.energy = server->energy;
    // A list of another length is ignored, which keeps one cooldown per slot of the own car.
    if (server->abilitiesCooldown.size() == own.abilitiesCooldown.size()) {
        own.abilitiesCooldown = server->abilitiesCooldown;
    }
    own.affectingIds = server->affectingIds;
    car.ClientReceiveState(*server->state);
}

void VersusGameController::ResyncCorrectedCars() {
    for (const auto& [id, car] : AllCars()) {
        if (!car->ReconciliateFlagCache()) continue;
        // Cleared before the lookup, so a car without a stored state drops the request instead of
        // repeating it each step.
        car->SetReconciliateFlagCache(false);
        if (const auto* server = FindValue(_lastReceivedStates, id)) {
            ForceCarRaceState(*_state.FindCar(id), **server, *car);
        }
    }
}

void VersusGameController::ForceCarRaceState(RaceCarState& own, const RaceCarState& server, ICar& car) {
    own.lap = server.lap;
    own.raceProgress = server.raceProgress;
    own.checkpoint = server.checkpoint;
    own.rank = server.rank;
    own.finished = server.finished;
    // Both lines are placed again from the car's position and the server's checkpoint, so that
    // they agree with the progress just copied.
    car.CenterTrack().Restore(car.Body().GroundPosition(), server.checkpoint);
    car.IdealTrack().Restore(car.Body().GroundPosition(), server.checkpoint);
    UpdateLocalPlayerLapInfo(own, true);
}

// The local player's finish

void VersusGameController::OnReceiveCarState(const RaceCarState& server) {
    if (!server.finished) return;
    // True only for the first finished state of a car. Later ones still overwrite the rank: if 2
    // arrives first and 3 half a second later, the routine runs once and shows 3.
    const bool isNews = _officialFinishPosition.insert_or_assign(server.clientId, server.rank).second;
    if (isNews && IsLocalPlayer(server.clientId)) StartRoutine(PresentOfficialPosition(server.clientId));
}

// Without a photo finish the race ends at once and the position follows after 1 s. With one, the
// order is 1 s of waiting, 5 s of photo finish, the end of the race, the position, and 2 s more.
// The local entry exists before the routine starts, so at() finds it.
Routine VersusGameController::PresentOfficialPosition(ClientId localId) {
    // Decided once and kept in the member, so that every later step follows the same path.
    _isOnPhotoFinish = _photoFinish.IsStaged();
    if (!_isOnPhotoFinish) OnLocalPlayerFinished(false);
    co_await Seconds(OfficialPositionDelaySeconds);

    if (_isOnPhotoFinish) {
        _photoFinish.Resolve(_officialFinishPosition.at(localId), [this](ClientId id) {
            // A car with no official finish yet yields nullopt rather than a made-up rank.
            const int* rank = FindValue(_officialFinishPosition, id);
            return rank ? std::optional(*rank) : std::nullopt;
        });
        co_await Seconds(PhotoFinishSeconds);
        OnLocalPlayerFinished(true);
    }
    Screens().ShowFinalPosition(_officialFinishPosition.at(localId));
    if (_isOnPhotoFinish) co_await Seconds(PhotoFinishResultSeconds);
    _isOnPhotoFinish = false;
    PhotoFinishPlayed();
}

// Does nothing without a local car. After a photo finish the race-end camera is not started.
void VersusGameController::OnLocalPlayerFinished(bool photoFinish) {
    if (!_localPlayer.car) return;
    Screens().DismissAllPopUps();
    SwitchToAI(*_localPlayer.id, 0.0f, true);
    Scene().StopTrackMusic();
    CleanHud();
    Screens().ShowRaceFinished();
    if (!photoFinish) StartRaceEndCamera();
}

}  // namespace velkor
