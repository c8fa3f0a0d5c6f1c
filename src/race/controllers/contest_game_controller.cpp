/*
 * Adds abilities, a versus HUD and final results to the circuit race, largely by overriding its
 * steps and doing a little more before or after the base call. Setup creates the ability system; a
 * car's abilities are registered as it joins and unregistered before it is removed. A press in the
 * HUD goes to the registered callback and starts a preparing effect on the local car, which stops
 * when OnReceiveUseAbility succeeds. SyncRaceEnd merges the final ranks and lap times into the
 * driver list.
 */
#include "race/controllers/contest_game_controller.h"

#include <cmath>

#include "car/abilities/ability_system.h"
#include "car/abilities/ability_visuals.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "track/race_line_tracker.h"
#include "track/track_controller.h"
#include "transport/networking_config.h"

namespace velkor {
namespace {

// For a racer in the results whom this client never saw.
constexpr std::string_view UnknownName = "-------";
constexpr UniqueId UnknownFlagId{"b7dc3108-d58e-5448-8bf4-2a021f43049b"};
constexpr UniqueId UnknownProfileImageId{"132f6dfb-0fc4-e40a-7a4a-e54102f2201d"};

}  // namespace

// Defined here, where AbilitySystem is a complete type, as the unique_ptr needs for deleting it.
AContestGameController::AContestGameController() = default;
AContestGameController::~AContestGameController() = default;

void AContestGameController::Setup(RaceSetup setup) {
    // Built before the base Setup, since `setup` is moved away there and cars that join afterwards
    // register with this system.
    _abilitySystem = std::make_unique<AbilitySystem>(setup.matchConfig.abilityConfig, setup.role);
    _abilitySystem->EventAbilityStartAffecting.Connect(
        [this](ClientId id, const AbilityData& ability) { OnClientStartAffecting(id, ability); });
    _abilitySystem->EventAbilityStopAffecting.Connect(
        [this](ClientId id, const AbilityData& ability) { OnClientStopAffecting(id, ability); });
    ACircuitGameController::Setup(std::move(setup));
}

void AContestGameController::SetupHud() {
    UseHud(Screens().CreateVersusHud(*_trackController, Config(), Online()));
    _hudSubscriptions +=
        _hud.versus->OnAbilitySent.Subscribe([this](int slot) { LocalPlayerSentAbility(slot); });
}

void AContestGameController::ConfigureICarAndAddToAllCars(ClientId id, ICar& car, const PlayerDeck& deck,
                                                          ICarVisual* visual) {
    ACircuitGameController::ConfigureICarAndAddToAllCars(id, car, deck, visual);
    // `visual` is null on a server. ConfigureLocalDependencies relies on this step having run, as
    // it asks for the abilities registered here.
    Abilities().RegisterPlayer(_state.carStates.at(id), visual, RaceAbilities(deck),
                               car.CurrentCarInfo().maxEnergyUnits);
}

void AContestGameController::ConfigureLocalDependencies() {
    ACircuitGameController::ConfigureLocalDependencies();
    _hud.versus->SetupAbilities(Abilities().GetPlayerAbilities(*_localPlayer.id));
}

void AContestGameController::RemoveCar(ClientId id) {
    // Comes before the base call, while the car and the visual registered with the abilities still
    // exist.
    Abilities().UnregisterPlayer(id);
    ACircuitGameController::RemoveCar(id);
}

void AContestGameController::Release() {
    // Tested because Release may come before Setup has made the system; Abilities() dereferences
    // it unchecked.
    if (_abilitySystem) _abilitySystem->Release();
    ACircuitGameController::Release();
}

void AContestGameController::UpdateAbilities(float seconds) {
    if (_state.currentState == State::InRace) Abilities().Update(seconds);
}

bool AContestGameController::OnReceiveUseAbility(int slot, ClientId netId, float netTime, ClientId owner,
                                                 Vector3 position) {
    if (!Abilities().UseAbility({slot, owner, netId, netTime, position}, *_setup.layerAssigner)) return false;
    if (IsLocalPlayer(owner) && _localPlayer.visual) {
        AbilityVisuals::StopPrepare(*Abilities().FindAbility(owner, slot), *_localPlayer.visual);
    }
    return true;
}

void AContestGameController::OnReceiveDestroyAbilityClient(ClientId netId) {
    Abilities().DestroyBehaviour(netId);
}

void AContestGameController::OnAbilityFinished(std::function<void(ClientId)> callback) {
    Abilities().OnFinishAbility.Connect(std::move(callback));
}

void AContestGameController::OnPlayerPressAbility(std::function<void(int)> callback) {
    // Holds one callback, so a later one replaces it, whereas OnAbilityFinished connects to an
    // event.
    _pressedAbilityCallback = std::move(callback);
}

void AContestGameController::LocalPlayerSentAbility(int slot) {
    // Called even when no car or ability is found; just the local effect is skipped then.
    if (_pressedAbilityCallback) _pressedAbilityCallback(slot);
    auto ability = _localPlayer.car ? Abilities().FindAbility(*_localPlayer.id, slot) : nullptr;
    if (!ability) return;
    // With a latency of 0.05 and a SendRate of 0.03, for example, this is 0.10 + 0.06 = 0.16.
    const float roundTrip =
        2.0f * _localPlayer.car->CurrentState().latency + 2.0f * NetworkingConfig::SendRate;
    AbilityVisuals::StartPrepare(std::move(ability), *_localPlayer.visual, roundTrip);
}

void AContestGameController::ShowAffecting(ClientId id, const AbilityData& ability, bool affected) {
    ICarVisual* visual = FindCarVisual(id);
    if (!visual) return;
    const auto show = affected ? AbilityVisuals::StartAffectingVisual : AbilityVisuals::StopAffectingVisual;
    show(ability, *visual, Camera(), IsLocalPlayer(id), *_hud.versus);
}

void AContestGameController::UpdateLocalPlayerUI() {
    ACircuitGameController::UpdateLocalPlayerUI();
    for (const auto& [id, car] : _state.carStates) {
        // HUD rows are addressed by rank, so a car without a positive rank has none to fill.
        if (car->rank > 0) UpdateCarStateUI(*car);
    }
}

void AContestGameController::UpdateCarStateUI(const RaceCarState& car) {
    _hud.versus->UpdateTagPos(car.clientId, car.rank, GetDistanceThroughTrackCenter(car.raceProgress));
    _hud.versus->UpdatePosList(car.clientId, car.rank, car.flagId, car.name, IsLocalPlayer(car.clientId));
    _hud.versus->UpdateTakeFlag(car.rank, car.finished);
    _hud.versus->UpdateLatency(car.rank, GetLatency(car.state->latency));
}

float AContestGameController::GetDistanceThroughTrackCenter(float progress) const {
    const RaceLineTracker& localLine = _localPlayer.car->CenterTrack();
    // Whole laps fall away: with the local car at 0.70 of a 1000 m line, progress 2.75 gives 50
    // and 1.60 gives -100. A car exactly one lap ahead gives 0.
    return (progress - std::trunc(progress) - localLine.Percentage()) * localLine.TrackLength();
}

void AContestGameController::StartRaceEndCamera() {
    Camera().StartRaceEndLookatCamera(*_localPlayer.car, _localPlayer.visual->GetTransform());
    _localPlayer.visual->TurnOffSpeedlines();
}

std::vector<DriverInfo> AContestGameController::SyncRaceEnd(RaceState& state) {
    if (IsServer()) return DriverList();

    Screens().DismissAllPopUps();
    RaceAnalytics::RaceQuality& quality = _raceAnalytics.raceQualityData;
    for (const auto& [id, car] : state.carStates) {
        // A racer in the results may have no analytics or driver entry here; those parts are then
        // skipped, and the returned list gains no row.
        if (auto* analytics = FindValue(_raceAnalytics.cars, id)) analytics->finalPlacement = car->rank;
        if (IsLocalPlayer(id)) quality.finalPlacementServer = car->rank;
        if (GetLatency(car->state->latency) == LatencyClass::Bad) ++quality.remotesBadConnectionCount;

        RestoreIdentity(*car);
        if (DriverInfo* driver = _roster.FindDriver(id)) {
            driver->finalPosition = car->rank;
            driver->lapTimes = state.EndLapTimesOf(id);
        }
    }
    return DriverList();
}

void AContestGameController::RestoreIdentity(RaceCarState& car) const {
    const RaceCarState* own = _state.FindCar(car.clientId);
    car.name = own ? own->name : std::string(UnknownName);
    car.flagId = own ? own->flagId : UnknownFlagId;
    car.profileImageId = own ? own->profileImageId : UnknownProfileImageId;
}

}  // namespace velkor
