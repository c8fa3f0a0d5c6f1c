#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "car/car.h"
#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"
#include "race/match/driver_info.h"
#include "race/match/race_state.h"

namespace velkor {

class Random;

class ACarInputHandler;
class CarFactory;
class ICarVisual;
class SceneObject;
class TrackController;
class BotBehaviourConfig;
struct BotProfileConfig;
struct CarBlueprint;
struct CarSpawn;
struct RaceAnalytics;

/// Who races: each racer's driver, car, input handler and visual, and the grid slots they take. It builds
/// each car's body for its role; the controller fits the car into the race and onto the screen.
class RaceRoster {
public:
    /// The racer who plays on this client.
    struct LocalPlayer {
        std::optional<ClientId> id;
        int spawnSlot = 0;
        float bestLapTime = 0.0f;  ///< s
        Ref<ICar> car;             ///< both empty until the track has loaded
        Ref<ICarVisual> visual;
    };

    /// What the cars are built on, once the track has loaded.
    struct Grid {
        const TrackController* track = nullptr;
        std::unique_ptr<CarFactory> factory;
        SceneObject* root = nullptr;  ///< the cars' parent
        bool isServer = false;
        int numberOfLaps = 0;
        Random* draws = nullptr;  ///< what its bots draw from; the world's stream when null
    };

    RaceRoster(RaceState& state, RaceAnalytics& analytics);
    ~RaceRoster();

    void UseGrid(Grid grid);

    /// Puts the racer into the race state, the analytics and the drivers. False when the id already drives,
    /// the race is full or the slot is off the grid.
    bool AddCarToRaceState(ClientId id, DriverInfo driver, int spawnSlot, bool isBot);

    // Each builds the body of a racer who has been added, for its role.
    ICar& CreateLocalCar(ClientId id, int spawnSlot, bool online);
    ICar& CreateBotCar(ClientId id, int spawnSlot, std::shared_ptr<const BotBehaviourConfig> config,
                       const BotProfileConfig& botProfile);
    /// With a follower on an online client, which collides in place of the car.
    ICar& CreateRemoteCar(ClientId id, int spawnSlot, bool withFollower);

    /// The car is in the race from now on.
    void AddToAllCars(ClientId id, ICar& car) { _cars[id] = car; }
    void AddCarVisual(ClientId id, ICarVisual& visual);
    void AssignInputHandler(ClientId id, ACarInputHandler& handler);
    /// Forgets everything of the racer, its race state included.
    void Remove(ClientId id);
    void Clear();

    void OnBotSendEmoji(std::function<void(ClientId, int)> callback) { _botSendEmoji = std::move(callback); }
    void OnBotUseAbility(std::function<void(ClientId, int)> callback) {
        _botUseAbility = std::move(callback);
    }

    /// The race's end writes each driver's result here.
    DriverInfo* FindDriver(ClientId id) { return FindValue(_drivers, id); }
    ICar* FindCar(ClientId id) const;
    ICarVisual* FindCarVisual(ClientId id) const;
    ACarInputHandler* FindInputHandler(ClientId id) const;
    void DisableInputHandler(ClientId id);

    const OrderedMap<ClientId, Ref<ICar>>& AllCars() const { return _cars; }
    const OrderedMap<ClientId, DriverInfo>& AllDrivers() const { return _drivers; }
    const OrderedMap<ClientId, Ref<ACarInputHandler>>& InputHandlers() const { return _inputHandlers; }
    const OrderedMap<ClientId, Ref<ICarVisual>>& CarVisuals() const { return _carVisuals; }
    std::vector<DriverInfo> DriverList() const;
    LocalPlayer& Local() { return _localPlayer; }
    bool IsLocalPlayer(ClientId id) const { return _localPlayer.id == id; }
    int MaxSpawnSlot() const { return _maxSpawnSlot; }

private:
    void UpdateMaxSpawnSlot(int spawnSlot);
    CarSpawn GetSpawnInfo(int spawnSlot, NetworkData networkData, PhysicsData physicsData);
    void SpawnFollower(ICar& car, const CarBlueprint& blueprint, int spawnSlot);

    RaceState& _state;
    RaceAnalytics& _analytics;
    Grid _grid;
    OrderedMap<ClientId, DriverInfo> _drivers;
    OrderedMap<ClientId, Ref<ICar>> _cars;
    OrderedMap<ClientId, Ref<ACarInputHandler>> _inputHandlers;
    OrderedMap<ClientId, Ref<ICarVisual>> _carVisuals;
    LocalPlayer _localPlayer;
    int _maxSpawnSlot = 0;
    unsigned _sequentialCarsCount = 0;  ///< followers included
    std::function<void(ClientId, int)> _botSendEmoji;
    std::function<void(ClientId, int)> _botUseAbility;
};

}  // namespace velkor
