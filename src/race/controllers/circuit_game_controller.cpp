#include "race/controllers/circuit_game_controller.h"

#include <algorithm>
#include <array>
#include <utility>

#include "car/car_factory.h"
#include "car/physics/layer_assigner.h"
#include "data/race/track_data.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/waits.h"
#include "foundation/time/app_date_time.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/bots/state_machine_bot_handler.h"
#include "race/match/race_outcome.h"
#include "race/presentation/camera_shots.h"
#include "track/race_line_tracker.h"
#include "track/track_controller.h"
#include "track/track_library.h"
#include "transport/net_time.h"
#include "transport/networking_config.h"

namespace velkor {
namespace {

constexpr float WaitingAbortSeconds = 60.0f;
constexpr float SecondsToFinishAfterFirst = 10.0f;
constexpr float SpawnHeightMetres = 0.5f;
constexpr float SlowAiThrust = 0.6f;
/// A best lap below this stands for none.
constexpr float MinLapSeconds = 1.0f;

[[noreturn]] void ThrowNotImplemented(std::string_view operation) {
    throw std::logic_error(fmt::format("{} is not implemented in this game mode", operation));
}

std::unique_ptr<ICarHealthCheckerMap> MakeHealthCheckMap(RaceRole role,
                                                         std::shared_ptr<IHealthReporter> reporter) {
    if (!reporter && role == RaceRole::Server) reporter = std::make_shared<LoggerHealthReporter>();
    if (!reporter) reporter = std::make_shared<NullHealthReporter>();
    if (role == RaceRole::OnlineClient) return std::make_unique<FollowerHealthCheckMap>(std::move(reporter));
    return std::make_unique<HealthCheckMap>(std::move(reporter));
}

CarBlueprint BlueprintOf(const DriverInfo& driver) {
    return CarBlueprint::From(*driver.deck.Car()->Data(), driver.deck.DeckParams());
}

template <class T>
T* FindAlive(const OrderedMap<ClientId, Ref<T>>& table, ClientId id) {
    const Ref<T>* found = FindValue(table, id);
    return found ? found->Get() : nullptr;
}

}  // namespace

LatencyClass GetLatency(float latency) {
    if (latency < 0.1f) return LatencyClass::Excellent;
    if (latency < 0.3f) return LatencyClass::Good;
    return latency < 0.5f ? LatencyClass::Medium : LatencyClass::Bad;
}

// Set-up and release

ACircuitGameController::ACircuitGameController() = default;
ACircuitGameController::~ACircuitGameController() = default;

void ACircuitGameController::OnCreate() {
    _pauseSubscription =
        World::Current().PauseChanged.Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void ACircuitGameController::SetClientOnlyDependencies(const ClientRaceDependencies& dependencies) {
    _client = dependencies;
}

void ACircuitGameController::SetupSimulationDependencies(const IMatchDependencyInjection& dependencies) {
    _netTimeSampler = dependencies.GetNetTimeSampler();
    _stateKeeperMap = dependencies.StateKeeperMap();
}

void ACircuitGameController::Setup(RaceSetup setup) {
    _setup = std::move(setup);
    _dynamicCollisionSolver.emplace(*_setup.layerAssigner);
    _healthCheckMap = MakeHealthCheckMap(_setup.role, _setup.healthReporter);
    if (IsServer()) {
        LoadTrackController();
        _scenesLoaded = true;
    } else {
        StartRoutine(LoadClientTrack());
    }
}

Routine ACircuitGameController::LoadClientTrack() {
    if (_setup.beforeLoading) _setup.beforeLoading();
    co_await Scene().Load(_setup.track);
    if (Owner().IsDoomed()) co_return;
    InitClientAssets();
    _scenesLoaded = true;
    if (_setup.afterLoading) _setup.afterLoading();
}

void ACircuitGameController::LoadTrackController() {
    TrackController& track =
        TrackController::Create(Service<TrackLibrary>().Get(_setup.track->sceneName), _setup.surfaces,
                                _setup.layerAssigner->GetTrackLayer(), &Owner());
    _trackController = track;
    _carFactory = std::make_unique<CarFactory>(*_setup.layerAssigner, &track, _setup.slipStreamingConfig,
                                               track.SurfaceMatrix());
}

void ACircuitGameController::InitClientAssets() {
    LoadTrackController();
    Scene().Bind(*_setup.track, *_trackController);
    SetupHud();
    Scene().FollowActiveCamera();
}

Routine ACircuitGameController::WaitForScenes() const {
    while (!_scenesLoaded) co_await NextFrame();
}

Routine ACircuitGameController::WaitFromLoad(float seconds) const {
    co_await WaitForScenes();
    for (float waited = 0.0f; waited < seconds; waited += Time::Delta()) co_await NextFrame();
}

void ACircuitGameController::Release() {
    if (Owner().IsDoomed()) return;
    // The track, the cars and their visuals are children of this object.
    Owner().Destroy();
    for (const auto& [id, handler] : _inputHandlers) DisableInputHandler(id);
    Scene().StopTrackMusic();
    CleanHud();

    _state = {};
    _cars.clear();
    _drivers.clear();
    _inputHandlers.clear();
    _carVisuals.clear();
    _localPlayer = {};
    _scenesLoaded = false;
    _pauseSubscription.Reset();
}

void ACircuitGameController::OnApplicationPause(bool paused) {
    if (paused) {
        _pausedTime = AppDateTime::UtcNow();
    } else if (const auto since = std::exchange(_pausedTime, std::nullopt)) {
        if (AppDateTime::UtcNow() - *since >
            TimeSpan::FromMilliseconds(NetworkingConfig::DisconnectTimeout)) {
            OnTimeout();
        }
    }
}

// Cars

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
    if (_drivers.contains(id) || _drivers.size() >= MaxCars || spawnSlot < 0 || spawnSlot >= MaxCars)
        return false;

    _state.carStates[id] =
        std::make_shared<RaceCarState>(RaceCarState{.clientId = id,
                                                    .name = driver.playerName,
                                                    .isBot = isBot,
                                                    .flagId = driver.flagId,
                                                    .profileImageId = driver.profileImageId});
    _raceAnalytics.cars[id] = {driver.playerName, driver.publicId, false};
    _drivers.emplace(id, std::move(driver));
    _maxSpawnSlot = std::max(_maxSpawnSlot, spawnSlot);
    return true;
}

Routine ACircuitGameController::CreateWhenLoaded(ClientId id, std::function<void()> create) {
    const std::shared_ptr<RaceCarState> enrolled = _state.carStates.at(id);
    co_await WaitForScenes();
    // The racer may have left while the track loaded.
    if (_state.FindCar(id) == enrolled.get()) create();
}

void ACircuitGameController::CreateLocalCar(ClientId id, int spawnSlot) {
    const CarSpawn spawn = NextSpawn(spawnSlot, {.inputPrediction = true, .enableInputBuffer = Online()}, {});
    ICar& car = _carFactory->CreateLocalICar(BlueprintOf(_drivers.at(id)), spawn);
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
        car.SetFollower(_carFactory->CreateCarFollower(blueprint, NextSpawn(spawnSlot, {}, {})));
    }
    JoinRace(id, car, spawnSlot);
}

CarSpawn ACircuitGameController::NextSpawn(int spawnSlot, NetworkData networkData, PhysicsData physicsData) {
    const auto& slot = _trackController->SpawnSlots()[spawnSlot];
    networkData.isServer = IsServer();
    return {.bitId = 1u << (_sequentialCarsCount++ % 32),
            .root = &Owner(),
            .groundPosition = slot.position + Vector3::Up * SpawnHeightMetres,
            .rotation = slot.rotation,
            .networkData = networkData,
            .physicsData = physicsData};
}

void ACircuitGameController::JoinRace(ClientId id, ICar& car, int spawnSlot) {
    _state.FindCar(id)->state = car.SharedState();
    _standings.AddCar(id, _trackController->IsCircuit() ? Config().numberOfLaps : 1);
    _raceAnalytics.cars.at(id).lapAnalytics.reserve(std::max(Config().numberOfLaps, 0) + 1);
    ICarVisual* visual = IsServer() ? nullptr : &SpawnAndConfigureCarVisual(id, car, spawnSlot);
    ConfigureICarAndAddToAllCars(id, car, _drivers.at(id).deck, visual);
}

ICarVisual& ACircuitGameController::SpawnAndConfigureCarVisual(ClientId id, ICar& car, int spawnSlot) {
    const DriverInfo& driver = _drivers.at(id);
    ICarVisual& visual = Scene().SpawnCarVisual(id, driver.deck, car, Owner(), IsLocalPlayer(id));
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

    _hud.common->SetBestLapText(_localPlayer.bestLapTime);
    _hud.common->SetTimerText(0.0f);
    _hud.common->SetLastLapText(0.0f);
    _hud.common->SetSpeedText(0.0f);
    _hud.common->SetLaps(1, Config().numberOfLaps, _trackController->IsCircuit());
}

void ACircuitGameController::AssignInputHandler(ClientId id, ACarInputHandler& handler) {
    handler.SetNumberOfLaps(Config().numberOfLaps);
    handler.SetRaceCarState(_state.carStates.at(id));
    _inputHandlers[id] = handler;
}

void ACircuitGameController::RemoveCar(ClientId id) {
    if (_drivers.erase(id) == 0) return;
    DisableInputHandler(id);
    if (ICarVisual* visual = FindCarVisual(id)) {
        _hud.versus->PlayerLeft(id);
        _hud.common->PlayerLeft();
        Scene().ForgetCarVisual(id);
        visual->Owner().DestroyNow();
    }
    if (ICar* car = FindCar(id)) car->Owner().Destroy();
    if (IsLocalPlayer(id)) _localPlayer = {};
    _cars.erase(id);
    _carVisuals.erase(id);
    _inputHandlers.erase(id);
    _state.carStates.erase(id);
    if (_drivers.empty()) CallOff();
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

void ACircuitGameController::DisableInputHandler(ClientId id) {
    if (ACarInputHandler* handler = FindInputHandler(id)) handler->enabled = false;
}

// The step

void ACircuitGameController::StartRace() {
    // A countdown may run out after its race has been called off.
    if (_state.IsOver() || Owner().IsDoomed()) return;
    _state.currentState = State::InRace;
    int delay = 0;
    for (const auto& [id, handler] : _inputHandlers) {
        handler->delay = delay++;
        handler->enabled = true;
    }
}

bool ACircuitGameController::BeginStep() {
    _netTimeSampler->Sample();
    CheckAbortRace();
    CheckRaceEndedByTime();
    return _state.currentState != State::Ready && _state.currentState != State::Aborted && _scenesLoaded;
}

void ACircuitGameController::CheckAbortRace() {
    if (_state.currentState != State::Waiting) return;
    _waitingTimer += Time::FixedStep;
    if (_waitingTimer > WaitingAbortSeconds) CallOff();
}

float ACircuitGameController::RaceClockStep() const {
    return Time::FixedStep;
}

void ACircuitGameController::CheckRaceEndedByTime() {
    if (_state.currentState != State::InRace) return;
    const float step = RaceClockStep();
    _state.raceTime += step;
    for (const auto& [id, car] : _state.carStates) car->lapTime += step;

    if (!_firstRacerFinished) return;
    _finishRaceTimer += step;
    if (_finishRaceTimer < SecondsToFinishAfterFirst) return;
    FinishRace();
    if (auto* preferences = FindService<Preferences>()) preferences->Save();
}

void ACircuitGameController::FinishRace() {
    _state.raceEndLapTimes = _standings.LapTimes();
    _state.currentState = State::Finished;
    if (!Online()) StartRoutine(ConcludeAfterStep());
}

void ACircuitGameController::CallOff() {
    AbortRace();
    if (!Online()) StartRoutine(ConcludeAfterStep());
}

Routine ACircuitGameController::ConcludeAfterStep() {
    // The step that ended the race may still show its last lap.
    co_await NextFrame();
    Conclude(_state);
}

// The end

void ACircuitGameController::ConcludeRace(RaceState& final) {
    if (final.currentState == State::Aborted) _state.currentState = State::Aborted;
    Conclude(final);
}

void ACircuitGameController::Conclude(RaceState& final) {
    if (IsServer() || std::exchange(_concluded, true)) return;
    auto outcome = std::make_unique<RaceOutcome>(OutcomeOf(final));
    if (outcome->photoFinish) {
        _heldOutcome = std::move(outcome);
    } else {
        RaceEnded(*outcome);
    }
}

void ACircuitGameController::PhotoFinishPlayed() {
    if (const auto outcome = std::exchange(_heldOutcome, nullptr)) RaceEnded(*outcome);
}

RaceOutcome ACircuitGameController::OutcomeOf(RaceState& final) {
    RaceOutcome outcome{.aborted = final.currentState == State::Aborted,
                        .photoFinish = IsOnPhotoFinish(),
                        .raceTime = final.raceTime,
                        .drivers = SyncRaceEnd(final)};
    for (const bool left : {false, true}) {
        for (const auto& [id, car] : final.carStates) {
            if (_drivers.contains(id) == left) continue;
            // This client's own record: the wire leaves out who is a bot and how fast each car went.
            const RaceCarState* own = _state.FindCar(id);
            outcome.racers.push_back({.clientId = id,
                                      .name = car->name,
                                      .position = car->rank,
                                      .lapTimes = final.EndLapTimesOf(id),
                                      .isBot = own ? own->isBot : car->isBot,
                                      .finished = car->finished,
                                      .left = left,
                                      .maxSpeed = own ? own->maxSpeed : car->maxSpeed});
        }
    }
    return outcome;
}

void ACircuitGameController::UpdateCarPhysics() {
    for (const auto& [id, car] : _cars) {
        const RaceCarState& state = *_state.FindCar(id);
        // The other cars get their factors over the network.
        if (!Online() || state.isBot) car->SetExternalVarsFromState(*state.state);
        if (car->UpdatePhysicsClient()) SolveHealth(id, *car);
    }
}

void ACircuitGameController::SolveHealth(ClientId id, ICar& car) {
    _healthCheckMap->SolveHealth(id, Config().matchId, Config().tourId, car);
}

void ACircuitGameController::SolveDynamicCollisions() {
    std::array<CarLogicCache*, MaxCars> collidable;
    size_t count = 0;
    for (const auto& [id, car] : _cars) {
        const ICar& body = car->HasFollower() ? *car->Follower() : *car;
        if (!body.IgnoreCarToCarCollision()) collidable[count++] = &body.LogicCache();
    }
    _dynamicCollisionSolver->AggregateCollisionsResolution(std::span(collidable).first(count));
}

bool ACircuitGameController::IsTrackingProgress() const {
    return _trackController &&
           (_state.currentState == State::Countdown || _state.currentState == State::InRace);
}

void ACircuitGameController::UpdateRaceProgress() {
    const RaceCarState* local = _localPlayer.id ? _state.FindCar(*_localPlayer.id) : nullptr;
    for (const auto& [id, car] : _cars) {
        RaceCarState& state = *_state.FindCar(id);
        RaceLineTracker& centre = car->CenterTrack();
        centre.Compute(car->Body().GroundPosition());
        car->IdealTrack().Compute(car->Body().GroundPosition());

        // The end of a point-to-point track reports a lap in every step.
        if (centre.CheckLapped() && (_trackController->IsCircuit() || !state.finished)) Lapped(state);
        state.raceProgress = centre.Percentage() + static_cast<float>(state.lap);

        if (IsServer()) {
            state.checkpoint = centre.CurrentCheckpoint();
        } else if (ACarInputHandler* handler = FindInputHandler(id); handler && local && local != &state) {
            handler->UpdateLocalPlayerPoint(state.raceProgress, local->raceProgress);
        }
    }
    CheckLastMeters();
}

void ACircuitGameController::CalculateRubberbandFactor(size_t index) {
    RaceCarState& car = *_standings.Order()[index];
    const float gap =
        (_standings.GetCarAhead(index).raceProgress - car.raceProgress) * _trackController->TrackLength();
    const RubberBand& band = _setup.rubberBand;
    car.state->rubberBandFactor = car.isBot ? band.GetAIRubberBand(gap) : band.GetPlayerRubberBand(gap);
}

void ACircuitGameController::CalculateAndSetSlipstreamingFactor(size_t index) {
    RaceCarState& state = *_standings.Order()[index];
    ICar* car = FindCar(state.clientId);
    if (!car) return;
    float factor = 0.0f;
    for (const RaceCarState* aheadState : _standings.Order().first(index)) {
        if (const ICar* ahead = FindCar(aheadState->clientId)) {
            factor = std::max(factor, car->CalculateSlipStreamingFactor(ahead->GetSlipStreaming()));
        }
    }
    state.state->slipStreamingFactor = factor;
    car->SetSlipStreamingFactor(factor);
}

// Laps and the finish

bool ACircuitGameController::CountLap(RaceCarState& car) {
    const bool circuit = _trackController->IsCircuit();
    car.lap = circuit ? car.lap + 1 : 1;
    if (car.lap < 1) return false;

    car.lastLapTime = std::exchange(car.lapTime, 0.0f);
    car.finished = !circuit || car.lap >= Config().numberOfLaps;
    _standings.RegisterLapTime(car);
    if (car.finished && !std::exchange(_firstRacerFinished, true) && !IsLocalPlayer(car.clientId)) {
        _hud.versus->ShowFirstPlayerFinished();
    }
    return true;
}

void ACircuitGameController::FinishRaceIfAllFinished() {
    if (std::ranges::all_of(_state.carStates, [](const auto& entry) { return entry.second->finished; })) {
        FinishRace();
    }
}

void ACircuitGameController::RecordLapAnalytics(const RaceCarState& car) {
    _raceAnalytics.cars.at(car.clientId).lapAnalytics[car.lap] = {car.rank, car.lastLapTime};
}

bool ACircuitGameController::ShowLapTimes(const RaceCarState& car) {
    float& best = _localPlayer.bestLapTime;
    // A correction from the server brings us here before any lap has a time.
    const bool improved = car.lastLapTime > 0.0f && (best < MinLapSeconds || best > car.lastLapTime);
    if (improved) best = car.lastLapTime;
    _hud.common->SetBestLapText(best);
    _hud.common->SetLastLapText(car.lastLapTime);
    return improved;
}

void ACircuitGameController::ShowLapNumber(const RaceCarState& car, bool silent) {
    if (car.finished || car.lap < 0) return;
    _hud.common->SetLaps(car.lap + 1, Config().numberOfLaps, _trackController->IsCircuit());
    if (!silent) _hud.common->ShowLapTip(car.lap + 1, Config().numberOfLaps);
}

void ACircuitGameController::CheckLastMeters() {
    if (_isOnLastMeters || !_localPlayer.car) return;
    const RaceCarState& local = *_state.FindCar(*_localPlayer.id);
    const RaceLineTracker& line = _localPlayer.car->CenterTrack();
    const float metresLeft = line.TrackLength() * (1.0f - line.Percentage());
    if (local.lap + 1 != Config().numberOfLaps || metresLeft > PhotoFinish::LastMeters) return;
    _isOnLastMeters = true;

    std::vector<PhotoFinish::Contender> everyone;
    for (const auto& [id, car] : _cars) everyone.push_back({*_state.FindCar(id), *car, *_carVisuals.at(id)});
    if (!_photoFinish.Stage({local, *_localPlayer.car, *_localPlayer.visual}, everyone)) return;

    _hud.versus->ShowPhotoFinishPanel();
    _hud.input->Hide();
    _hud.common->Hide();
    SwitchToAI(local.clientId, 0.0f, false);
    Camera().StartPhotoFinishCamera(*_localPlayer.car, _localPlayer.visual->GetTransform());
    _localPlayer.visual->TurnOffSpeedlines();
}

void ACircuitGameController::ResolveOfflinePhotoFinish() {
    const RaceCarState& local = *_state.FindCar(*_localPlayer.id);
    if (Online() || !local.finished || !_photoFinish.IsStaged()) return;
    _photoFinish.Resolve(local.rank, [this](ClientId id) {
        const RaceCarState* car = _state.FindCar(id);
        return car ? std::optional(car->rank) : std::nullopt;
    });
}

void ACircuitGameController::CatchUpWith(const RaceState& state) {
    _state.raceTime = state.raceTime;
    for (const auto& [id, received] : state.carStates) {
        ICar* car = FindCar(id);
        if (!car) continue;
        RaceCarState& own = *_state.FindCar(id);
        own.lap = std::max(own.lap, received->lap);
        own.raceProgress = std::max(own.raceProgress, received->raceProgress);
        own.lastLapTime = received->lastLapTime;
        car->ClientReceiveState(*received->state);
    }
}

std::vector<DriverInfo> ACircuitGameController::DriverList() const {
    std::vector<DriverInfo> drivers;
    for (const auto& [id, driver] : _drivers) drivers.push_back(driver);
    return drivers;
}

// What the player sees

void ACircuitGameController::UseHud(RaceHud hud) {
    _hudSubscriptions.Clear();
    _hud = std::move(hud);
    _hudSubscriptions += _hud.common->OnClosed.Subscribe([this] { CleanHud(); });
    _hudSubscriptions += _hud.common->OnControlsPopUpClicked.Subscribe([this] {
        ACarInputHandler* handler = _localPlayer.id ? FindInputHandler(*_localPlayer.id) : nullptr;
        if (handler) Screens().ShowControlsPopUp(_hud.input, *handler);
    });
}

void ACircuitGameController::CleanHud() {
    _hudSubscriptions.Clear();
    _hud = {};
}

void ACircuitGameController::StartTrackPreviewSequenceLoop() {
    Screens().ShowTrackPreview(*_setup.track, Config());
    CameraShots::PlayTrackPreview(Camera(), *_trackController);
}

void ACircuitGameController::OnUpdate() {
    if (IsServer() || !_scenesLoaded) return;
    Scene().UpdateLevelOfDetail();
    if (!_localPlayer.car || _state.currentState == State::Aborted) return;
    ResolveOfflinePhotoFinish();
    UpdateLocalPlayerUI();
}

void ACircuitGameController::UpdateLocalPlayerUI() {
    const RaceCarState& local = *_state.FindCar(*_localPlayer.id);
    const float latency = local.state->latency;
    _hud.common->SetTimerText(local.lapTime);
    _hud.common->SetSpeedText(_localPlayer.car->Speed());
    _hud.versus->SetPositionText(local.rank);
    _hud.versus->SetLag(_state.currentState == State::InRace && GetLatency(latency) == LatencyClass::Bad);

    int opponents = 0;
    for (const auto& [id, car] : _cars) {
        _hud.common->UpdatePlayerPos(car->CenterTrack().CurrentPoint().point, IsLocalPlayer(id), opponents);
        if (!IsLocalPlayer(id)) ++opponents;
    }
    ConnectionAnalytics(latency);
}

void ACircuitGameController::ConnectionAnalytics(float latency) {
    RaceAnalytics::RaceQuality& quality = _raceAnalytics.raceQualityData;
    quality.averageLatency = latency;
    if (!IsTrackingProgress() || GetLatency(latency) != LatencyClass::Bad) return;
    quality.IncrementUnstableConnectionTimer();
    if (Approximately(latency, CarState::UnreachableLatency)) {
        quality.IncrementIdleTime();
    } else {
        quality.ResetIdleTime();
    }
}

// Relays, and what only some modes have

void ACircuitGameController::OnBotSendEmoji(std::function<void(ClientId, int)> callback) {
    _botSendEmojiCallback = std::move(callback);
}

void ACircuitGameController::OnBotUseAbility(std::function<void(ClientId, int)> callback) {
    _botUseAbilityCallback = std::move(callback);
}

void ACircuitGameController::StartCountDownServer(std::function<void()>, float) {
    ThrowNotImplemented("StartCountDownServer");
}

void ACircuitGameController::OnReceiveEmojiClient(int, ClientId) {
    ThrowNotImplemented("OnReceiveEmojiClient");
}

bool ACircuitGameController::OnReceiveUseAbility(int, ClientId, float, ClientId, Vector3) {
    ThrowNotImplemented("OnReceiveUseAbility");
}

void ACircuitGameController::OnReceiveDestroyAbilityClient(ClientId) {
    ThrowNotImplemented("OnReceiveDestroyAbilityClient");
}

void ACircuitGameController::OnAbilityFinished(std::function<void(ClientId)>) {
    ThrowNotImplemented("OnAbilityFinished");
}

void ACircuitGameController::OnPlayerPressEmoji(std::function<void(int)>) {
    ThrowNotImplemented("OnPlayerPressEmoji");
}

void ACircuitGameController::OnPlayerPressAbility(std::function<void(int)>) {
    ThrowNotImplemented("OnPlayerPressAbility");
}

}  // namespace velkor
