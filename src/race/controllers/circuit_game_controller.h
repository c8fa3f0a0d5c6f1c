#pragma once

#include <optional>

#include "car/collision/dynamic_collision_solver.h"
#include "car/input/car_input_handler.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "race/controllers/game_controller.h"
#include "race/controllers/lap_referee.h"
#include "race/controllers/photo_finish.h"
#include "race/controllers/race_roster.h"
#include "race/health/health_check_map.h"
#include "race/match/match_dependencies.h"
#include "race/match/race_analytics.h"
#include "race/presentation/client_race_dependencies.h"
#include "race/presentation/race_hud_presenter.h"

namespace velkor {

class TrackController;

/// The body of every race over laps: its track, its cars, its clocks and the parts of its step.
/// A mode puts its own step together from those parts, and decides what a completed lap means.
class ACircuitGameController : public AGameController {
public:
    ACircuitGameController();
    ~ACircuitGameController() override;

    void SetClientOnlyDependencies(const ClientRaceDependencies& dependencies) override;
    void SetupSimulationDependencies(const IMatchDependencyInjection& dependencies) override;
    void Setup(RaceSetup setup) override;

    bool AddLocalPlayerCar(ClientId id, DriverInfo driver, int spawnSlot, float bestLapTime) override;
    bool AddBotCar(ClientId id, DriverInfo driver, int spawnSlot,
                   std::shared_ptr<const BotBehaviourConfig> config, BotProfileConfig botProfile) override;
    bool AddCar(ClientId id, DriverInfo driver, int spawnSlot) override;
    void RemoveCar(ClientId id) override;
    void SwitchToAI(ClientId id, float advanceSeconds, bool slow) override;
    void SwitchToPlayer(ClientId id) override;

    void StartRace() override;
    void AbortRace() override { _state.currentState = State::Aborted; }
    void ConcludeRace(RaceState& final) override;
    void Release() override;

    void ServerReceiveInputs(ClientId id, std::span<const UserInput> inputs) override;

    void OnBotSendEmoji(std::function<void(ClientId, int)> callback) override;
    void OnBotUseAbility(std::function<void(ClientId, int)> callback) override;

    const OrderedMap<ClientId, Ref<ICar>>& AllCars() const override { return _roster.AllCars(); }
    const OrderedMap<ClientId, DriverInfo>& AllDrivers() const override { return _roster.AllDrivers(); }
    RaceState& CurrentState() override { return _state; }
    const RaceAnalytics& RaceAnalyticsData() const override { return _raceAnalytics; }

    bool IsServer() const { return _setup.role == RaceRole::Server; }
    bool Online() const { return _setup.role != RaceRole::Offline; }
    /// Null until the track has loaded.
    TrackController* GetTrackController() const { return _trackController.Get(); }
    /// Null on a server, and until the car exists.
    ICarVisual* FindCarVisual(ClientId id) const { return _roster.FindCarVisual(id); }

    Event<ACarInputHandler&> EventLocalPlayerSpawned;

protected:
    using State = RaceState::State;

    // What a mode supplies or extends.
    virtual void InitClientAssets();
    /// Calls UseHud.
    virtual void SetupHud() = 0;
    /// The car has crossed the line.
    virtual void Lapped(RaceCarState& car) = 0;
    virtual void UpdateLocalPlayerLapInfo(const RaceCarState& car, bool silent) = 0;
    /// A server's cars have no visual.
    virtual void ConfigureICarAndAddToAllCars(ClientId id, ICar& car, const PlayerDeck& deck,
                                              ICarVisual* visual);
    virtual void ConfigureLocalDependencies();
    virtual void RegisterCollisionEventsOnCamera(ICar& car);
    virtual void OnLocalPlayerSpawned(ACarInputHandler& handler) { EventLocalPlayerSpawned(handler); }
    /// The part of a frame that feeds the HUD, on a client whose race is under way and has a local car.
    virtual void UpdateLocalPlayerUI();

    /// The race time that a fixed step adds, in s: the time that the cars drive in it.
    virtual float RaceClockStep() const;

    // The parts of a fixed step, in their order.
    /// Samples the network time and runs the race's clocks. False when the cars are to stand still.
    bool BeginStep();
    void UpdateCarPhysics();
    void SolveDynamicCollisions();
    /// Whether progress counts: the track is there, and the race is in its countdown or running.
    bool IsTrackingProgress() const;
    void UpdateRaceProgress();
    /// Orders the standings by the cars' progress, and finds the car of each place.
    void OrderStandings();
    // For the car at `index` in the order of the last OrderStandings.
    void CalculateRubberbandFactor(size_t index);
    void CalculateAndSetSlipstreamingFactor(size_t index);

    // The parts of a completed lap.
    /// Counts the lap and records its time. False for the crossing that begins the first lap.
    bool CountLap(RaceCarState& car);
    void FinishRaceIfAllFinished();
    void RecordLapAnalytics(const RaceCarState& car);
    /// Shows the last and the best lap time; true when the last is a new best.
    bool ShowLapTimes(const RaceCarState& car);
    void ShowLapNumber(const RaceCarState& car, bool silent);

    /// Raises RaceEnded, with the results in `final`, unless it has been raised; while a photo finish plays,
    /// it holds the results until PhotoFinishPlayed.
    void Conclude(RaceState& final);
    void PhotoFinishPlayed();

    /// Takes the time, the cars' motion and any greater progress from a received state.
    void CatchUpWith(const RaceState& state);
    std::vector<DriverInfo> DriverList() const { return _roster.DriverList(); }

    /// Ends when the track is loaded and `seconds` more have passed.
    Routine WaitFromLoad(float seconds) const;
    Routine WaitForScenes() const;
    void UseHud(RaceHud hud);
    /// From now on the HUD's calls go to the do-nothing twins.
    void CleanHud();
    /// Names the track and flies the camera round it.
    void StartTrackPreviewSequenceLoop();

    bool IsLocalPlayer(ClientId id) const { return _roster.IsLocalPlayer(id); }
    ICar* FindCar(ClientId id) const { return _roster.FindCar(id); }
    ACarInputHandler* FindInputHandler(ClientId id) const { return _roster.FindInputHandler(id); }
    void DisableInputHandler(ClientId id) { _roster.DisableInputHandler(id); }
    const MatchConfig& Config() const { return _setup.matchConfig; }
    IRaceScene& Scene() const { return *_client.scene; }
    IRaceScreens& Screens() const { return *_client.screens; }
    IRaceCamera& Camera() const { return Scene().Camera(); }

    void OnCreate() override;
    void OnUpdate() override;

    RaceSetup _setup;
    RaceState _state;
    RaceHudPresenter _presenter;
    RaceHud& _hud = _presenter.Hud();
    Subscriptions& _hudSubscriptions = _presenter.HudSubscriptions();
    Ref<TrackController> _trackController;
    RaceAnalytics _raceAnalytics;
    RaceRoster _roster{_state, _raceAnalytics};
    RaceRoster::LocalPlayer& _localPlayer = _roster.Local();
    LapReferee _referee;
    RaceStandings& _standings = _referee.Standings();
    /// The car of each place in the standings' order, or null for one that has gone.
    std::vector<ICar*> _carsInOrder;
    PhotoFinish _photoFinish;

private:
    void LoadTrackController();
    Routine LoadClientTrack();

    Routine CreateWhenLoaded(ClientId id, std::function<void()> create);
    void CreateLocalCar(ClientId id, int spawnSlot);
    void JoinRace(ClientId id, ICar& car, int spawnSlot);
    ICarVisual& SpawnAndConfigureCarVisual(ClientId id, ICar& car, int spawnSlot);

    void CheckAbortRace();
    void CheckRaceEndedByTime();
    void FinishRace();
    /// An abort that the race decides for itself, which ends a race on this machine alone.
    void CallOff();
    Routine ConcludeAfterStep();
    RaceOutcome OutcomeOf(RaceState& final);
    void SolveHealth(ClientId id, ICar& car);
    void CheckLastMeters();
    void ResolveOfflinePhotoFinish();
    void ConnectionAnalytics(float latency);
    void OnApplicationPause(bool paused);

    ClientRaceDependencies _client;
    std::shared_ptr<INetTimeSampler> _netTimeSampler = std::make_shared<NetTimeSampler>();
    std::shared_ptr<ICarStateKeeperMap> _stateKeeperMap = std::make_shared<NullCarStateKeeperMap>();
    std::unique_ptr<ICarHealthCheckerMap> _healthCheckMap = std::make_unique<NullHealthCheckerMap>();
    std::optional<DynamicCollisionSolver> _dynamicCollisionSolver;
    std::optional<Random> _draws;                 ///< the race's own, when its setup seeds one
    std::vector<CarLogicCache*> _collidableCars;  ///< of one step

    bool _scenesLoaded = false;
    bool _isOnLastMeters = false;
    std::optional<DateTime> _pausedTime;
    bool _concluded = false;
    std::unique_ptr<RaceOutcome> _heldOutcome;  ///< until the photo finish has played
    Subscription _pauseSubscription;
};

}  // namespace velkor
