/*
 * Keeps several tables under one ClientId. Enrol fills the drivers, race states and analytics at
 * once; cars, visuals and input handlers follow when CreateWhenLoaded finds the scenes ready, so
 * their lookups give null until then. Each kind of car has its own Create method, which takes a
 * spawn from NextSpawn and passes the car through JoinRace. A change of driver keeps the car and
 * switches its handler. RemoveCar clears the racer from these tables except the analytics, and
 * calls the race off with the last driver.
 */
#include "car/car_factory.h"
#include "engine/scene/scene_object.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/bots/state_machine_bot_handler.h"
#include "race/controllers/circuit_game_controller.h"
#include "track/race_line_tracker.h"
#include "track/track_controller.h"
#include "transport/net_time.h"

// The roster of a circuit race: who joins, leaves and drives each car.
namespace velkor {
namespace {

constexpr float SlowAiThrust = 0.6f;

// Dereferences the deck's car and its data, so a driver has to come with a deck that holds a car.
CarBlueprint BlueprintOf(const DriverInfo& driver) {
    return CarBlueprint::From(*driver.deck.Car()->Data(), driver.deck.DeckParams());
}

// Null means either no entry or an entry whose Ref gives no object, so callers need one test for
// both.
template <class T>
T* FindAlive(const OrderedMap<ClientId, Ref<T>>& table, ClientId id) {
    const Ref<T>* found = FindValue(table, id);
    return found ? found->Get() : nullptr;
}

}  // namespace

bool ACircuitGameController::AddLocalPlayerCar(ClientId id, DriverInfo driver, int spawnSlot,
                                               float bestLapTime) {
    if (!Enrol(id, std::move(driver), spawnSlot, false)) return false;
    _localPlayer = {id, spawnSlot, bestLapTime};
    _raceAnalytics.cars.at(id).isLocalPlayer = true;
    StartRoutine(CreateWhenLoaded(id, [=, this] { CreateLocalCar(id, spawnSlot); }));
    return true;
}

bool ACircuitGameController::AddBotCar(ClientId id, DriverInfo driver, int spawnSlot,
                                       std::shared_ptr<const BotBehaviourConfig> config,
                                       BotProfileConfig botProfile) {
    if (!Enrol(id, std::move(driver), spawnSlot, true)) return false;
    StartRoutine(CreateWhenLoaded(id, [=, this] { CreateBotCar(id, spawnSlot, config, botProfile); }));
    return true;
}

bool ACircuitGameController::AddCar(ClientId id, DriverInfo driver, int spawnSlot) {
    if (!Enrol(id, std::move(driver), spawnSlot, false)) return false;
    StartRoutine(CreateWhenLoaded(id, [=, this] { CreateRemoteCar(id, spawnSlot); }));
    return true;
}

bool ACircuitGameController::Enrol(ClientId id, DriverInfo driver, int spawnSlot, bool isBot) {
    if (Owner().IsDoomed()) return false;
    if (_state.currentState == State::Ready) _state.currentState = State::Waiting;
    // With MaxCars at 8, slots 0 to 7 pass and a ninth racer is refused. A taken id is refused
    // before the tables below are written, so the racer who holds it keeps their entries.
    if (_drivers.contains(id) || _drivers.size() >= MaxCars || spawnSlot < 0 || spawnSlot >= MaxCars)
        return false;

    _state.carStates[id] =
        std::make_shared<RaceCarState>(RaceCarState{.clientId = id,
                                                    .name = driver.playerName,
                                                    .isBot = isBot,
                                                    .flagId = driver.flagId,
                                                    .profileImageId = driver.profileImageId});
    // Overwrites what an earlier racer under this id left, since RemoveCar keeps the analytics.
    _raceAnalytics.cars[id] = {driver.playerName, driver.publicId, false};
    _drivers.emplace(id, std::move(driver));
    // RemoveCar doesn't lower this: starting from 0, adding slots 2, 5 and 1 leaves it at 5.
    _maxSpawnSlot = std::max(_maxSpawnSlot, spawnSlot);
    return true;
}

Routine ACircuitGameController::CreateWhenLoaded(ClientId id, std::function<void()> create) {
    // If id 7 leaves and joins again during loading, two routines wait. Enrol made a new state for
    // the second, so the first finds a different pointer and builds nothing, and one car appears.
    const std::shared_ptr<RaceCarState> enrolled = _state.carStates.at(id);
    co_await WaitForScenes();
    // The racer may have left while the track loaded.
    if (_state.FindCar(id) == enrolled.get()) create();
}

void ACircuitGameController::CreateLocalCar(ClientId id, int spawnSlot) {
    const CarSpawn spawn = NextSpawn(spawnSlot, {.inputPrediction = true, .enableInputBuffer = Online()}, {});
    ICar& car = _carFactory->CreateLocalICar(BlueprintOf(_drivers.at(id)), spawn);
    // ConfigureLocalDependencies dereferences both this and the visual, which exists once JoinRace
    // has run; hence the order of the steps below.
    _localPlayer.car = car;
    car.OverrideStateKeeper(_stateKeeperMap->CreateLocalCarStateKeeper(id));
    _netTimeSampler->SetCar(car);
    JoinRace(id, car, spawnSlot);
    _localPlayer.visual = FindCarVisual(id);
    ConfigureLocalDependencies();
    RegisterCollisionEventsOnCamera(car);
}

void ACircuitGameController::CreateBotCar(ClientId id, int spawnSlot,
                                          std::shared_ptr<const BotBehaviourConfig> config,
                                          const BotProfileConfig& botProfile) {
    ICar& car = _carFactory->CreateICar(BlueprintOf(_drivers.at(id)),
                                        NextSpawn(spawnSlot, {.inputPrediction = true}, {}));
    auto& bot = car.Owner().AddComponent<StateMachineBotHandler>();
    bot.Setup(botProfile, std::move(config));
    // The callback is read when the event fires, so one registered after the bot was built still
    // gets called; with none set, the event is dropped.
    bot.OnBotSendEmoji.Connect([this, id](int emojiId) {
        if (_botSendEmojiCallback) _botSendEmojiCallback(id, emojiId);
    });
    bot.OnBotUseAbility.Connect([this, id](int slot) {
        if (_botUseAbilityCallback) _botUseAbilityCallback(id, slot);
    });
    AssignInputHandler(id, bot);
    JoinRace(id, car, spawnSlot);
}

void ACircuitGameController::CreateRemoteCar(ClientId id, int spawnSlot) {
    const CarBlueprint blueprint = BlueprintOf(_drivers.at(id));
    ICar& car =
        _carFactory->CreateICar(blueprint, NextSpawn(spawnSlot, {}, {.ignoreCarToCarCollision = true}));
    car.OverrideStateKeeper(_stateKeeperMap->CreateCarStateKeeper(id));
    if (_setup.role == RaceRole::OnlineClient) {
        // The follower takes a spawn of its own, and so a second bit: with the counter at 3, the
        // car gets 8 and the follower 16.
        car.SetFollower(_carFactory->CreateCarFollower(blueprint, NextSpawn(spawnSlot, {}, {})));
    }
    JoinRace(id, car, spawnSlot);
}

CarSpawn ACircuitGameController::NextSpawn(int spawnSlot, NetworkData networkData, PhysicsData physicsData) {
    const TrackPose slot = _trackController->GetSpawnInfo(spawnSlot);
    networkData.isServer = IsServer();
    // One bit for each spawn: counts of 0, 5 and 31 give 1, 32 and 2147483648. The remainder keeps
    // the shift below 32, where it would become undefined, so the 33rd spawn gets 1 again.
    return {.bitId = 1u << (_sequentialCarsCount++ % 32),
            .root = &Owner(),
            .groundPosition = slot.position,
            .rotation = slot.rotation,
            .networkData = networkData,
            .physicsData = physicsData};
}

void ACircuitGameController::JoinRace(ClientId id, ICar& car, int spawnSlot) {
    _state.FindCar(id)->state = car.SharedState();
    _referee.AddCar(id);
    // Clamped before the addition, so 3 laps reserve 4 entries and -5 reserves 1; unclamped, -5
    // would turn into a huge unsigned size.
    _raceAnalytics.cars.at(id).lapAnalytics.reserve(std::max(Config().numberOfLaps, 0) + 1);
    ICarVisual* visual = IsServer() ? nullptr : &SpawnAndConfigureCarVisual(id, car, spawnSlot);
    ConfigureICarAndAddToAllCars(id, car, _drivers.at(id).deck, visual);
}

ICarVisual& ACircuitGameController::SpawnAndConfigureCarVisual(ClientId id, ICar& car, int spawnSlot) {
    const DriverInfo& driver = _drivers.at(id);
    ICarVisual& visual = Scene().SpawnCarVisual(id, driver.deck, car, Owner(), IsLocalPlayer(id));
    // The handler looks the entry up by id at each event. RemoveCar leaves the analytics in place,
    // so `at` still finds it if an event comes late.
    visual.EventDrifted.Connect([this, id](float time) { _raceAnalytics.cars.at(id).AddDriftTime(time); });
    visual.EventOnSurface.Connect(
        [this, id](float time, int surface) { _raceAnalytics.cars.at(id).AddSurfaceTime(time, surface); });
    visual.EventEnterGhostMode.Connect([this] { _raceAnalytics.raceQualityData.IncrementGhostMode(); });
    _carVisuals[id] = visual;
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
    // From here FindCar sees the car; until now SwitchToAI and ServerReceiveInputs return without
    // effect for this id.
    _cars[id] = car;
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
    // The factory may give no handler. The camera and the start display are set up even then.
    ACarInputHandler* handler = _client.inputHandlerFactory->AddInputHandler(car);
    if (handler) {
        AssignInputHandler(*_localPlayer.id, *handler);
        handler->SetIHudInputController(_hud.input);
        if (_client.assistConfig) handler->UpdateAssists(*_client.assistConfig, *_client.assistPreferences);
        OnLocalPlayerSpawned(*handler);
    }
    Camera().Setup(car, visual);
    if (handler) _hud.input->SetCarFields(car, *handler, visual);
    _hud.input->ShowControlTipsConditioned(false, -1.0f, false, false);

    _presenter.ShowStart(_localPlayer.bestLapTime, Config().numberOfLaps, _trackController->IsCircuit());
}

// Doesn't switch off the handler it replaces, so a change of driver calls DisableInputHandler
// first. The racer must be enrolled, or `at` throws.
void ACircuitGameController::AssignInputHandler(ClientId id, ACarInputHandler& handler) {
    handler.SetNumberOfLaps(Config().numberOfLaps);
    handler.SetRaceCarState(_state.carStates.at(id));
    _inputHandlers[id] = handler;
}

void ACircuitGameController::RemoveCar(ClientId id) {
    // The erase is also the test, so an unknown id or a second call ends here.
    if (_drivers.erase(id) == 0) return;
    DisableInputHandler(id);
    if (ICarVisual* visual = FindCarVisual(id)) {
        _hud.versus->PlayerLeft(id);
        _hud.common->PlayerLeft();
        Scene().ForgetCarVisual(id);
        visual->Owner().DestroyNow();
    }
    // The car and the visual are looked up before their entries are erased below; afterwards
    // neither could be found to destroy.
    if (ICar* car = FindCar(id)) car->Owner().Destroy();
    if (IsLocalPlayer(id)) _localPlayer = {};
    _cars.erase(id);
    _carVisuals.erase(id);
    _inputHandlers.erase(id);
    // Also cancels a build still waiting for the track, as CreateWhenLoaded no longer finds its
    // state.
    _state.carStates.erase(id);
    if (_drivers.empty()) CallOff();
}

void ACircuitGameController::SwitchToAI(ClientId id, float advanceSeconds, bool slow) {
    ICar* car = FindCar(id);
    if (!car) return;
    DisableInputHandler(id);
    if (IsServer()) {
        // Runs before the settings below change, so the missing seconds are simulated under the
        // player's settings.
        if (advanceSeconds > 0.0f) car->RunApplyInputFor(advanceSeconds, true);
        car->UpdateNetworkData({.isServer = true, .inputPrediction = true});
        car->UpdatePhysicsData({.ignoreCarToCarCollision = false});
    }

    auto* bot = car->Owner().GetComponent<StateMachineBotHandler>();
    if (!bot) bot = &car->Owner().AddComponent<StateMachineBotHandler>();
    bot->Setup(BotProfileConfig::Standard("defaultSwitchToAI"),
               std::make_shared<BotBehaviourConfig>(slow ? SlowAiThrust : 1.0f, 1.0f, 1.0f));
    bot->enabled = _state.currentState == State::InRace || _state.currentState == State::Finished;
    AssignInputHandler(id, *bot);
}

void ACircuitGameController::SwitchToPlayer(ClientId id) {
    DisableInputHandler(id);
    ICar* car = FindCar(id);
    if (!car || !IsServer()) return;
    // The bot has run the tick ahead of the player's, whose inputs would all look stale.
    car->CurrentState().tick = 0;
    car->UpdateNetworkData({.isServer = true});
    car->UpdatePhysicsData({.ignoreCarToCarCollision = true});
}

void ACircuitGameController::ServerReceiveInputs(ClientId id, std::span<const UserInput> inputs) {
    ICar* car = FindCar(id);
    if (!car || inputs.empty()) return;
    for (UserInput input : inputs) {
        if (_state.currentState != State::InRace) input.Reset();
        car->ServerReceiveInput(input);
        SolveHealth(id, *car);
    }
    if (inputs.back().IsPlausible()) {
        car->ComputeLatency(static_cast<float>(NetTime::LocalTime() - inputs.back().timeStamp));
    }
}

ICar* ACircuitGameController::FindCar(ClientId id) const {
    return FindAlive(_cars, id);
}

ICarVisual* ACircuitGameController::FindCarVisual(ClientId id) const {
    return FindAlive(_carVisuals, id);
}

ACarInputHandler* ACircuitGameController::FindInputHandler(ClientId id) const {
    return FindAlive(_inputHandlers, id);
}

// Leaves the entry in the table, so the handler can still be found. With no handler it does
// nothing.
void ACircuitGameController::DisableInputHandler(ClientId id) {
    if (ACarInputHandler* handler = FindInputHandler(id)) handler->enabled = false;
}

}  // namespace velkor
