/*
 * Adding a racer takes two steps: the roster enrols them at once, and a routine builds the car
 * when the scenes have loaded. Local, bot and remote cars are built differently, but all go
 * through JoinRace, which ties the car to the race state, the referee, the analytics, a visual and
 * the health check. Later calls find the car by id, so a change of driver that comes before the
 * car is built has no car to act on.
 */
#include "engine/scene/scene_object.h"
#include "foundation/scene/scene_utils.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/bots/state_machine_bot_handler.h"
#include "race/controllers/circuit_game_controller.h"
#include "track/race_line_tracker.h"
#include "track/track_controller.h"
#include "transport/net_time.h"

// How a racer's car joins the race, changes hands and leaves it; the roster keeps who races.
namespace velkor {
namespace {

constexpr float SlowAiThrust = 0.6f;

}  // namespace

bool ACircuitGameController::AddLocalPlayerCar(ClientId id, DriverInfo driver, int spawnSlot,
                                               float bestLapTime) {
    // A doomed owner ends the test before the roster is touched. `driver` is moved from here, so
    // nothing below may read it.
    if (Owner().IsDoomed() || !_roster.AddCarToRaceState(id, std::move(driver), spawnSlot, false))
        return false;
    // Set before the routine starts, because the car's creation reads the id and the best lap time
    // back from here.
    _localPlayer = {id, spawnSlot, bestLapTime};
    _raceAnalytics.cars.at(id).isLocalPlayer = true;
    StartRoutine(CreateWhenLoaded(id, [=, this] { CreateLocalCar(id, spawnSlot); }));
    return true;
}

bool ACircuitGameController::AddBotCar(ClientId id, DriverInfo driver, int spawnSlot,
                                       std::shared_ptr<const BotBehaviourConfig> config,
                                       BotProfileConfig botProfile) {
    if (Owner().IsDoomed() || !_roster.AddCarToRaceState(id, std::move(driver), spawnSlot, true))
        return false;
    // The lambda holds its own copies, so the shared config lives until the track has loaded, even
    // after this call has returned.
    StartRoutine(CreateWhenLoaded(
        id, [=, this] { JoinRace(id, _roster.CreateBotCar(id, spawnSlot, config, botProfile), spawnSlot); }));
    return true;
}

bool ACircuitGameController::AddCar(ClientId id, DriverInfo driver, int spawnSlot) {
    if (Owner().IsDoomed() || !_roster.AddCarToRaceState(id, std::move(driver), spawnSlot, false))
        return false;
    StartRoutine(CreateWhenLoaded(id, [=, this] {
        ICar& car = _roster.CreateRemoteCar(id, spawnSlot, _setup.role == RaceRole::OnlineClient);
        car.OverrideStateKeeper(_stateKeeperMap->CreateCarStateKeeper(id));
        JoinRace(id, car, spawnSlot);
    }));
    return true;
}

// The arguments are taken by value because this is a coroutine: a reference could dangle once it
// is suspended.
Routine ACircuitGameController::CreateWhenLoaded(ClientId id, std::function<void()> create) {
    // Holding the pointer keeps the old state's address from being reused, so the comparison after
    // the wait can't mistake a new entry under the same id for this one.
    const std::shared_ptr<RaceCarState> enrolled = _state.carStates.at(id);
    co_await WaitForScenes();
    // The racer may have left while the track loaded.
    if (_state.FindCar(id) == enrolled.get()) create();
}

void ACircuitGameController::CreateLocalCar(ClientId id, int spawnSlot) {
    ICar& car = _roster.CreateLocalCar(id, spawnSlot, Online());
    car.OverrideStateKeeper(_stateKeeperMap->CreateLocalCarStateKeeper(id));
    _netTimeSampler->SetCar(car);
    JoinRace(id, car, spawnSlot);
    // JoinRace has spawned the visual by now. ConfigureLocalDependencies dereferences it, so this
    // path needs a machine that is not a server.
    _localPlayer.visual = FindCarVisual(id);
    ConfigureLocalDependencies();
    RegisterCollisionEventsOnCamera(car);
}

void ACircuitGameController::JoinRace(ClientId id, ICar& car, int spawnSlot) {
    _state.FindCar(id)->state = car.SharedState();
    _referee.AddCar(id);
    _raceAnalytics.cars.at(id).lapAnalytics.reserve(std::max(Config().numberOfLaps, 0) + 1);
    _carsInOrder.reserve(_state.carStates.size());
    ICarVisual* visual = IsServer() ? nullptr : &SpawnAndConfigureCarVisual(id, car, spawnSlot);
    // Comes last because it is virtual: AContestGameController's override registers abilities with
    // the race state and visual set up above.
    ConfigureICarAndAddToAllCars(id, car, AllDrivers().at(id).deck, visual);
}

ICarVisual& ACircuitGameController::SpawnAndConfigureCarVisual(ClientId id, ICar& car, int spawnSlot) {
    const DriverInfo& driver = AllDrivers().at(id);
    ICarVisual& visual = Scene().SpawnVisual(id, driver.deck, car, Owner(), IsLocalPlayer(id));
    visual.EventDrifted.Connect([this, id](float time) { _raceAnalytics.cars.at(id).AddDriftTime(time); });
    visual.EventOnSurface.Connect(
        [this, id](float time, int surface) { _raceAnalytics.cars.at(id).AddSurfaceTime(time, surface); });
    visual.EventEnterGhostMode.Connect([this] { _raceAnalytics.raceQualityData.IncrementGhostMode(); });
    _roster.AddCarVisual(id, visual);
    _hud.versus->PlayerJoined(id, driver.playerName, spawnSlot, driver.flagId, visual.GetTransform(),
                              IsLocalPlayer(id));
    return visual;
}

void ACircuitGameController::ConfigureICarAndAddToAllCars(ClientId id, ICar& car, const PlayerDeck&,
                                                          ICarVisual*) {
    car.LogicCache().OnDynamicCollisionEnter.Connect(
        [this, id](const CollisionInfo&) { _raceAnalytics.cars.at(id).AddDynamicCollision(); });
    car.LogicCache().OnStaticCollisionEnter.Connect(
        [this, id](const CollisionInfo&) { _raceAnalytics.cars.at(id).AddStaticCollision(); });
    _roster.AddToAllCars(id, car);
    _healthCheckMap->AddCar(id);
}

void ACircuitGameController::RegisterCollisionEventsOnCamera(ICar& car) {
    const auto shake = [this](const CollisionInfo& collision) { Camera().CollidedShake(collision); };
    car.LogicCache().OnDynamicCollisionEnter.Connect(shake);
    car.LogicCache().OnStaticCollisionEnter.Connect(shake);
}

void ACircuitGameController::ConfigureLocalDependencies() {
    ICar& car = *_localPlayer.car;
    Transform& visual = _localPlayer.visual->GetTransform();
    ACarInputHandler* handler = _client.inputHandlerFactory->AddInputHandler(car);
    if (handler) {
        _roster.AssignInputHandler(*_localPlayer.id, *handler);
        handler->SetIHudInputController(_hud.input);
        // The preferences are dereferenced whenever the config is there, so the two have to be
        // supplied together.
        if (_client.assistConfig) handler->UpdateAssists(*_client.assistConfig, *_client.assistPreferences);
        OnLocalPlayerSpawned(*handler);
    }
    Camera().Setup(car, visual);
    if (handler) _hud.input->SetCarFields(car, *handler, visual);
    _hud.input->ShowControlTipsConditioned(false, -1.0f, false, false);

    _presenter.ShowStart(_localPlayer.bestLapTime, Config().numberOfLaps, _trackController->IsCircuit());
}

void ACircuitGameController::RemoveCar(ClientId id) {
    if (!AllDrivers().contains(id)) return;
    DisableInputHandler(id);
    // PlayerJoined gave the HUD this visual's transform, so the HUD drops the racer before the
    // visual is destroyed. A server spawns no visual and skips the block.
    if (ICarVisual* visual = FindCarVisual(id)) {
        _hud.versus->PlayerLeft(id);
        _hud.common->PlayerLeft();
        Scene().ForgetCarVisual(id);
        visual->Owner().DestroyNow();
    }
    if (ICar* car = FindCar(id)) car->Owner().Destroy();
    _roster.Remove(id);
    // Counts drivers, not cars, so a racer whose car is still waiting for the track keeps the race
    // going.
    if (AllDrivers().empty()) CallOff();
}

void ACircuitGameController::SwitchToAI(ClientId id, float advanceSeconds, bool slow) {
    ICar* car = FindCar(id);
    if (!car) return;
    DisableInputHandler(id);
    if (IsServer()) {
        if (advanceSeconds > 0.0f) car->RunApplyInputFor(advanceSeconds, true);
        car->UpdateNetworkData({.isServer = true, .inputPrediction = true});
        car->UpdatePhysicsData({.ignoreCarToCarCollision = false});
    }

    // Reuses the handler of a bot car or of an earlier switch, so that a car doesn't gather
    // several.
    auto& bot = GetOrAddComponent<StateMachineBotHandler>(car->Owner());
    bot.Setup(BotProfileConfig::Standard("defaultSwitchToAI"),
              std::make_shared<BotBehaviourConfig>(slow ? SlowAiThrust : 1.0f, 1.0f, 1.0f),
              _draws ? &*_draws : nullptr);
    // Also turns back on a bot that DisableInputHandler has just switched off. During Waiting or
    // Countdown it stays off.
    bot.enabled = _state.currentState == State::InRace || _state.currentState == State::Finished;
    _roster.AssignInputHandler(id, bot);
}

void ACircuitGameController::SwitchToPlayer(ClientId id) {
    DisableInputHandler(id);
    ICar* car = FindCar(id);
    if (!car || !IsServer()) return;
    // The bot has run the tick ahead of the player's, whose inputs would all look stale.
    car->CurrentState().tick = 0;
    // Fields left out take their defaults, so the input prediction that SwitchToAI turned on goes
    // back to its default.
    car->UpdateNetworkData({.isServer = true});
    car->UpdatePhysicsData({.ignoreCarToCarCollision = true});
}

void ACircuitGameController::ServerReceiveInputs(ClientId id, std::span<const UserInput> inputs) {
    ICar* car = FindCar(id);
    if (!car || inputs.empty()) return;
    // A copy, so Reset leaves the caller's span alone. Outside InRace the reset inputs are still
    // passed on, not dropped.
    for (UserInput input : inputs) {
        if (_state.currentState != State::InRace) input.Reset();
        car->ServerReceiveInput(input);
        SolveHealth(id, *car);
    }
    // The last input alone sets the latency: stamped 12.38 and handled at 12.50, it gives 0.12.
    if (inputs.back().IsPlausible()) {
        car->ComputeLatency(static_cast<float>(NetTime::LocalTime() - inputs.back().timeStamp));
    }
}

}  // namespace velkor
