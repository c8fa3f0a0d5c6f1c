/*
 * Runs a lap race from loading to results, on a server, an online client or an offline machine.
 * Setup loads the track, at once on a server and in a routine elsewhere, and the cars stand still
 * until that is done. The parts of a step then pass data on through _state: physics moves the
 * cars, progress is measured from where they are, the standings are sorted by progress, and the
 * rubber-band and slipstream factors read that order. Outside a server, a finish or an abort leads
 * to Conclude, which lets the results out once.
 */
#include "race/controllers/circuit_game_controller.h"

#include <algorithm>
#include <utility>

#include "car/car_factory.h"
#include "car/physics/layer_assigner.h"
#include "car/physics/rigid_body.h"
#include "car/slip_streaming.h"
#include "data/race/track_data.h"
#include "engine/core/find_by_walk.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/waits.h"
#include "foundation/time/app_date_time.h"
#include "race/controllers/race_features.h"
#include "race/match/race_outcome.h"
#include "race/presentation/camera_shots.h"
#include "track/race_line_tracker.h"
#include "track/track_controller.h"
#include "track/track_library.h"
#include "transport/networking_config.h"

namespace velkor {
namespace {

std::unique_ptr<ICarHealthCheckerMap> MakeHealthCheckMap(RaceRole role,
                                                         std::shared_ptr<IHealthReporter> reporter) {
    // The server's default has to be chosen before the general one: a server without a reporter
    // logs, while any other role without one gets the reporter that does nothing.
    if (!reporter && role == RaceRole::Server) reporter = std::make_shared<LoggerHealthReporter>();
    if (!reporter) reporter = std::make_shared<NullHealthReporter>();
    if (role == RaceRole::OnlineClient) return std::make_unique<FollowerHealthCheckMap>(std::move(reporter));
    return std::make_unique<HealthCheckMap>(std::move(reporter));
}

}  // namespace

// Set-up and release

ACircuitGameController::ACircuitGameController() = default;
ACircuitGameController::~ACircuitGameController() = default;

void ACircuitGameController::OnCreate() {
    _pauseSubscription =
        World::Current().PauseChanged.Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void ACircuitGameController::SetClientOnlyDependencies(const ClientRaceDependencies& dependencies) {
    // A client needs these before its track starts to load, since the loading routine goes through
    // Scene(), which dereferences them.
    _client = dependencies;
}

void ACircuitGameController::SetupSimulationDependencies(const IMatchDependencyInjection& dependencies) {
    _netTimeSampler = dependencies.GetNetTimeSampler();
    _stateKeeperMap = dependencies.StateKeeperMap();
}

void ACircuitGameController::Setup(RaceSetup setup) {
    _setup = std::move(setup);
    _dynamicCollisionSolver.emplace(*_setup.layerAssigner);
    // Seeded before the track is loaded, because LoadTrackController hands the roster a pointer to
    // this stream. Without a seed the roster gets null instead.
    if (_setup.drawsSeed) _draws.emplace(*_setup.drawsSeed);
    _healthCheckMap = MakeHealthCheckMap(_setup.role, _setup.healthReporter);
    if (IsServer()) {
        LoadTrackController();
        _scenesLoaded = true;
    } else {
        // Setup returns before a client's track is there. Until the routine sets _scenesLoaded,
        // BeginStep answers false and OnUpdate does nothing.
        StartRoutine(LoadClientTrack());
    }
}

Routine ACircuitGameController::LoadClientTrack() {
    if (_setup.beforeLoading) _setup.beforeLoading();
    co_await Scene().LoadClientAssets(_setup.track);
    // The race may have been released while the assets were loading. Going on would build a track,
    // cars and a HUD under an object that is being destroyed.
    if (Owner().IsDoomed()) co_return;
    InitClientAssets();
    // Set only after InitClientAssets, so that whoever waits in WaitForScenes finds the track and
    // the HUD in place.
    _scenesLoaded = true;
    if (_setup.afterLoading) _setup.afterLoading();
}

void ACircuitGameController::LoadTrackController() {
    TrackController& track =
        TrackController::Create(Service<TrackLibrary>().Get(_setup.track->sceneName), _setup.surfaces,
                                _setup.layerAssigner->GetTrackLayer(), &Owner());
    // Stored before anything else uses the track: InitClientAssets dereferences this reference as
    // soon as this method returns.
    _trackController = track;
    _referee.Setup(Config().numberOfLaps, track.IsCircuit());
    _roster.UseGrid({.track = &track,
                     .factory = std::make_unique<CarFactory>(
                         *_setup.layerAssigner, &track, _setup.slipStreamingConfig, track.SurfaceMatrix()),
                     .root = &Owner(),
                     .isServer = IsServer(),
                     .numberOfLaps = Config().numberOfLaps,
                     .draws = _draws ? &*_draws : nullptr});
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
    // The clock starts only when loading is done, however long that took. It adds whole frames, so
    // the wait can overrun by up to a frame; with 0 seconds it ends as soon as the scenes are
    // there.
    for (float waited = 0.0f; waited < seconds; waited += Time::Delta()) co_await NextFrame();
}

void ACircuitGameController::Release() {
    if (Owner().IsDoomed()) return;
    // The track, the cars and their visuals are children of this object.
    Owner().Destroy();
    // The handlers are disabled while the roster still lists them; after Clear there would be none
    // left to find.
    for (const auto& [id, handler] : _roster.InputHandlers()) DisableInputHandler(id);
    Scene().StopTrackMusic();
    CleanHud();

    _state = {};
    _roster.Clear();
    _scenesLoaded = false;
    _pauseSubscription.Reset();
}

void ACircuitGameController::OnApplicationPause(bool paused) {
    if (paused) {
        _pausedTime = AppDateTime::UtcNow();
    } else if (const auto since = std::exchange(_pausedTime, std::nullopt)) {
        // The pause is measured by the clock time at both ends, not by adding up frames. Taking
        // the start out with the exchange makes each pause count once, and a resume without a
        // pause before it does nothing.
        if (AppDateTime::UtcNow() - *since >
            TimeSpan::FromMilliseconds(NetworkingConfig::DisconnectTimeout)) {
            OnTimeout();
        }
    }
}

// The step

void ACircuitGameController::StartRace() {
    // A countdown may run out after its race has been called off.
    if (_state.IsOver() || Owner().IsDoomed()) return;
    _state.currentState = State::InRace;
    int delay = 0;
    for (const auto& [id, handler] : _roster.InputHandlers()) {
        // The handlers get 0, 1, 2 and so on in the roster's order, so no two share a delay.
        handler->delay = delay++;
        handler->enabled = true;
    }
}

bool ACircuitGameController::BeginStep() {
    _netTimeSampler->Sample();
    CheckAbortRace();
    CheckRaceEndedByTime();
    // Read after both clocks have run, so a race called off in this very step already stands
    // still. Waiting and Countdown are let through: the cars are simulated before the start as
    // well.
    return _state.currentState != State::Ready && _state.currentState != State::Aborted && _scenesLoaded;
}

void ACircuitGameController::CheckAbortRace() {
    // The state is tested first, so the referee's waiting time runs only while the race is in
    // Waiting.
    if (_state.currentState == State::Waiting && _referee.Wait(Time::FixedStep)) CallOff();
}

float ACircuitGameController::RaceClockStep() const {
    return Time::FixedStep;
}

void ACircuitGameController::CheckRaceEndedByTime() {
    // The referee is asked only while the race is running, so its clock does not advance in a
    // countdown or after the end.
    if (_state.currentState != State::InRace || !_referee.Run(_state, RaceClockStep())) return;
    FinishRace();
    if (auto* preferences = FindService<Preferences>()) preferences->Save();
}

void ACircuitGameController::FinishRace() {
    _referee.Finish(_state);
    // Only an offline race concludes by itself. An online one is concluded through ConcludeRace,
    // with the final state that it is handed.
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
    // Of the final state only an abort is copied into the race's own, which stops the steps and
    // the HUD updates here. The results themselves are read from `final`.
    if (final.currentState == State::Aborted) _state.currentState = State::Aborted;
    Conclude(final);
}

void ACircuitGameController::Conclude(RaceState& final) {
    // The exchange marks the race as concluded on the first call, so a second one, by whichever
    // path it comes, raises nothing.
    if (IsServer() || std::exchange(_concluded, true)) return;
    auto outcome = std::make_unique<RaceOutcome>(OutcomeOf(final));
    if (outcome->photoFinish) {
        _heldOutcome = std::move(outcome);
    } else {
        RaceEnded(*outcome);
    }
}

void ACircuitGameController::PhotoFinishPlayed() {
    // The held outcome is taken out before the event is raised, so calling this again, or without
    // a photo finish, has no effect.
    if (const auto outcome = std::exchange(_heldOutcome, nullptr)) RaceEnded(*outcome);
}

RaceOutcome ACircuitGameController::OutcomeOf(RaceState& final) {
    const IPhotoFinishRace* photoFinishRace = PhotoFinishRace();
    RaceOutcome outcome{.aborted = final.currentState == State::Aborted,
                        .photoFinish = photoFinishRace && photoFinishRace->IsOnPhotoFinish(),
                        .raceTime = final.raceTime,
                        .endedAt = final.EndedAt(),
                        .drivers = SyncRaceEnd(final)};
    // Two passes put the drivers who are still in the race first and those who have left after
    // them. If B of A, B and C has left, the racers are listed as A, C, B.
    for (const bool left : {false, true}) {
        for (const auto& [id, car] : final.carStates) {
            if (AllDrivers().contains(id) == left) continue;
            // This client's own record: the wire leaves out who is a bot. How fast each car went is the
            // finished race's figure, the server's in an online race, which reports it to the backend.
            const RaceCarState* own = _state.FindCar(id);
            // The top speed comes from the final state's own figure if there is one, then from
            // this machine's record, and last from the car as the final state holds it.
            const float* topSpeed = final.EndTopSpeedOf(id);
            outcome.racers.push_back({.clientId = id,
                                      .name = car->name,
                                      .position = car->rank,
                                      .lapTimes = final.EndLapTimesOf(id),
                                      .isBot = own ? own->isBot : car->isBot,
                                      .finished = car->finished,
                                      .left = left,
                                      .maxSpeed = topSpeed ? *topSpeed
                                                  : own    ? own->maxSpeed
                                                           : car->maxSpeed});
        }
    }
    return outcome;
}

void ACircuitGameController::UpdateCarPhysics() {
    // The race state holds the cars in the order of AllCars, as a rule, and so is walked beside it.
    WalkBeside states(_state.carStates);
    for (const auto& [id, car] : AllCars()) {
        // Dereferenced without a check: each car in AllCars must have a race state under the same
        // id.
        const RaceCarState& state = **states.Find(id);
        // The other cars get their factors over the network.
        if (!Online() || state.isBot) car->SetExternalVarsFromState(*state.state);
        // Health is looked at only in a step for which the car's physics reports true.
        if (car->UpdatePhysicsClient()) SolveHealth(id, *car);
    }
}

void ACircuitGameController::SolveHealth(ClientId id, ICar& car) {
    _healthCheckMap->SolveHealth(id, Config().matchId, Config().tourId, car);
}

void ACircuitGameController::SolveDynamicCollisions() {
    // Emptied and refilled in each step, as the pointers are good for one step only; clear() keeps
    // the vector's memory for the next.
    _collidableCars.clear();
    for (const auto& [id, car] : AllCars()) AddToCollidableCars(*car, _collidableCars);
    _dynamicCollisionSolver->AggregateCollisionsResolution(_collidableCars);
}

bool ACircuitGameController::IsTrackingProgress() const {
    return _trackController &&
           (_state.currentState == State::Countdown || _state.currentState == State::InRace);
}

void ACircuitGameController::UpdateRaceProgress() {
    const RaceCarState* local = _localPlayer.id ? _state.FindCar(*_localPlayer.id) : nullptr;
    WalkBeside states(_state.carStates);
    for (const auto& [id, car] : AllCars()) {
        RaceCarState& state = **states.Find(id);
        RaceLineTracker& centre = car->CenterTrack();
        centre.Compute(car->Body().GroundPosition());
        car->IdealTrack().Compute(car->Body().GroundPosition());

        // The end of a point-to-point track reports a lap in every step.
        if (centre.CheckLapped() && (_trackController->IsCircuit() || !state.finished)) Lapped(state);
        // Computed after Lapped, so that the lap count rises in the same step as the percentage
        // falls back. A car at lap 1 and 0.98 has 1.98; just over the line it has 2 + 0.01 = 2.01.
        // Computed earlier it would drop to 1.01 for a step and fall down the standings.
        state.raceProgress = centre.Percentage() + static_cast<float>(state.lap);

        if (IsServer()) {
            state.checkpoint = centre.CurrentCheckpoint();
        } else if (local && local != &state) {
            if (ACarInputHandler* handler = FindInputHandler(id))
                handler->UpdateLocalPlayerPoint(state.raceProgress, local->raceProgress);
        }
    }
    // Comes after the loop, when the trackers of all cars have been moved to their positions of
    // this step.
    CheckLastMeters();
}

void ACircuitGameController::OrderStandings() {
    _standings.OrderIdsByRaceProgress(_state);
    _carsInOrder.clear();
    // A car that has gone is entered as null, not skipped, so that one index means the same place
    // here and in the standings.
    for (const RaceCarState* car : _standings.Order()) _carsInOrder.push_back(FindCar(car->clientId));
}

void ACircuitGameController::CalculateRubberbandFactor(size_t index) {
    RaceCarState& car = *_standings.Order()[index];
    const RaceCarState& ahead = _standings.GetCarAhead(index);
    // Progress counts in laps, so the track's length turns the difference into a distance: 2.50
    // against 2.45 on a track of 4000 is a gap of 200.
    const float gap = (ahead.raceProgress - car.raceProgress) * _trackController->TrackLength();
    const RubberBand& band = _setup.rubberBand;
    car.state->rubberBandFactor = car.isBot ? band.GetAIRubberBand(gap) : band.GetPlayerRubberBand(gap);
}

void ACircuitGameController::CalculateAndSetSlipstreamingFactor(size_t index) {
    RaceCarState& state = *_standings.Order()[index];
    // Cleared before the car is looked up, so that a place whose car has gone does not keep an old
    // factor.
    state.state->slipStreamingFactor = 0.0f;
    ICar* car = _carsInOrder[index];
    if (!car) return;
    // A car's slipstream is measured where its body is; only the trails that reach so far are searched.
    const Vector3& position = car->Rb().position;
    float factor = 0.0f;
    // Only cars in better places can give a slipstream, so the leader, at index 0, gets none. The
    // strongest trail counts, and trails do not add up.
    for (const ICar* ahead : std::span(_carsInOrder).first(index)) {
        if (!ahead) continue;
        const SlipStreaming& trail = ahead->GetSlipStreaming();
        if (trail.MayReach(position)) factor = std::max(factor, car->CalculateSlipStreamingFactor(trail));
    }
    state.state->slipStreamingFactor = factor;
    car->SetSlipStreamingFactor(factor);
}

// Laps and the finish

bool ACircuitGameController::CountLap(RaceCarState& car) {
    const LapReferee::Crossing crossing = _referee.CountLap(car);
    // Announces only another car's win; a local player who finishes first is not shown it.
    if (crossing.firstToFinish && !IsLocalPlayer(car.clientId)) _hud.versus->ShowFirstPlayerFinished();
    return crossing.counted;
}

void ACircuitGameController::FinishRaceIfAllFinished() {
    if (LapReferee::AllFinished(_state)) FinishRace();
}

void ACircuitGameController::RecordLapAnalytics(const RaceCarState& car) {
    // Filed under the car's current lap count with its last lap time, so CountLap has to run first
    // for the entry to describe the lap just completed.
    _raceAnalytics.cars.at(car.clientId).lapAnalytics[car.lap] = {car.rank, car.lastLapTime};
}

bool ACircuitGameController::ShowLapTimes(const RaceCarState& car) {
    return _presenter.ShowLapTimes(car);
}

void ACircuitGameController::ShowLapNumber(const RaceCarState& car, bool silent) {
    _presenter.ShowLapNumber(car, silent, Config().numberOfLaps, _trackController->IsCircuit());
}

void ACircuitGameController::CheckLastMeters() {
    if (_isOnLastMeters || !_localPlayer.car) return;
    const RaceCarState& local = *_state.FindCar(*_localPlayer.id);
    const RaceLineTracker& line = _localPlayer.car->CenterTrack();
    const float metresLeft = line.TrackLength() * (1.0f - line.Percentage());
    if (local.lap + 1 != Config().numberOfLaps || metresLeft > PhotoFinish::LastMeters) return;
    // Set before the staging is tried, so a photo finish gets one chance in a race: if Stage
    // refuses, later steps do not ask again.
    _isOnLastMeters = true;

    std::vector<PhotoFinish::Contender> everyone;
    for (const auto& [id, car] : AllCars()) {
        everyone.push_back({*_state.FindCar(id), *car, *_roster.CarVisuals().at(id)});
    }
    if (!_photoFinish.Stage({local, *_localPlayer.car, *_localPlayer.visual}, everyone)) return;

    _hud.versus->ShowPhotoFinishPanel();
    _hud.input->Hide();
    _hud.common->Hide();
    // The bot takes over the local car once the input panel is hidden, so the car is still driven
    // to the line while the camera plays the finish.
    SwitchToAI(local.clientId, 0.0f, false);
    Camera().StartPhotoFinishCamera(*_localPlayer.car, _localPlayer.visual->GetTransform());
    _localPlayer.visual->TurnOffSpeedlines();
}

void ACircuitGameController::ResolveOfflinePhotoFinish() {
    // The id may be dereferenced because OnUpdate goes no further without a local car.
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
        // Lap and progress only ever grow here, so a received state that lags behind takes nothing
        // back: own lap 2 against a received 1 stays 2. The times and the car's motion are taken
        // as they come.
        own.lap = std::max(own.lap, received->lap);
        own.raceProgress = std::max(own.raceProgress, received->raceProgress);
        own.lastLapTime = received->lastLapTime;
        car->ClientReceiveState(*received->state);
    }
}

// What the player sees

void ACircuitGameController::UseHud(RaceHud hud) {
    // The new HUD has to be in place before the subscription below, which would otherwise attach
    // to the panel it replaces.
    _presenter.Use(std::move(hud));
    _hudSubscriptions += _hud.common->OnControlsPopUpClicked.Subscribe([this] {
        // Looked up at the click, not when subscribing, since the local player may not exist yet
        // at that point or may have another handler by then.
        ACarInputHandler* handler = _localPlayer.id ? FindInputHandler(*_localPlayer.id) : nullptr;
        if (handler) Screens().ShowControlsPopUp(_hud.input, *handler);
    });
}

void ACircuitGameController::CleanHud() {
    _presenter.Clean();
}

void ACircuitGameController::StartTrackPreviewSequenceLoop() {
    Screens().ShowTrackPreviewUI(*_setup.track, Config());
    CameraShots::PlayTrackPreview(Camera(), *_trackController);
}

void ACircuitGameController::OnUpdate() {
    if (IsServer() || !_scenesLoaded) return;
    // Runs before the test for a local car, so the level of detail is kept up to date for someone
    // without a car and after an abort too.
    Scene().UpdateLevelOfDetail();
    if (!_localPlayer.car || _state.currentState == State::Aborted) return;
    ResolveOfflinePhotoFinish();
    UpdateLocalPlayerUI();
}

void ACircuitGameController::UpdateLocalPlayerUI() {
    const RaceCarState& local = *_state.FindCar(*_localPlayer.id);
    _presenter.ShowStanding(local, _localPlayer.car->Speed(), _state.currentState == State::InRace,
                            AllCars());
    ConnectionAnalytics(local.state->latency);
}

void ACircuitGameController::ConnectionAnalytics(float latency) {
    RaceAnalytics::RaceQuality& quality = _raceAnalytics.raceQualityData;
    quality.averageLatency = latency;
    if (!IsTrackingProgress() || GetLatency(latency) != LatencyClass::Bad) return;
    quality.IncrementUnstableConnectionTimer();
    // Each bad reading adds to the unstable time, but only the value for an unreachable connection
    // adds to the idle time. A reading that is bad yet reachable starts the idle time again.
    if (Approximately(latency, CarState::UnreachableLatency)) {
        quality.IncrementIdleTime();
    } else {
        quality.ResetIdleTime();
    }
}

// Relays

void ACircuitGameController::OnBotSendEmoji(std::function<void(ClientId, int)> callback) {
    _roster.OnBotSendEmoji(std::move(callback));
}

void ACircuitGameController::OnBotUseAbility(std::function<void(ClientId, int)> callback) {
    _roster.OnBotUseAbility(std::move(callback));
}

}  // namespace velkor
