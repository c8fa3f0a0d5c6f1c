#pragma once

#include <string_view>

#include "car/car_factory.h"
#include "car/physics/layer_assigner.h"
#include "tests/engine/scene/world_test_base.h"
#include "track/track_controller.h"

namespace velkor {

/// What the race does with a car's flags each step: reads them, and clears them.
inline bool TakeCollisionFlag(ICar& car) {
    const bool hit = car.CollisionFlagCache();
    car.SetCollisionFlagCache(false);
    return hit;
}

inline bool TakeReconciliateFlag(ICar& car) {
    const bool corrected = car.ReconciliateFlagCache();
    car.SetReconciliateFlagCache(false);
    return corrected;
}

/// A world with the least that cars need of a race: each fixed step moves them, tracks them and collides
/// them.
class CarTest : public WorldTest {
public:
    static constexpr NetworkData Offline{.inputPrediction = true};
    static constexpr NetworkData OnlineClient{.inputPrediction = true, .enableInputBuffer = true};
    static constexpr NetworkData Server{.isServer = true};
    static constexpr NetworkData Remote{};

    CarTest();

    /// An endless plain at height 0.
    void AddFloor();
    void AddWall(Vector3 center, Vector3 size);
    /// One of the game's tracks, on which the cars added from now on drive.
    TrackController& LoadTrack(std::string_view name, SurfaceList surfaces = {});

    /// A car of `blueprint`, facing `yaw` degrees to the right of z. Only an offline car collides with
    /// others.
    ICar& AddCar(Vector3 position = {}, float yaw = 0.0f, NetworkData role = Offline);
    /// At a distance from the start line of the track, already moving along it.
    ICar& AddCarOnTrack(float distance, float speed = 0.0f, NetworkData role = Offline);
    void RemoveCars();

    CarBlueprint blueprint{.info = CarFactory::GetMockCarInfo()};
    GameData::SlipStreamingConfig slipStreaming{.enabled = true,
                                                .minWidth = 1,
                                                .maxWidth = 4,
                                                .lifeTime = 2,
                                                .minSpeed = 20,
                                                .bonus = 0.3f,
                                                .minBonus = 0.1f};
    ClientLayerAssigner layers;
    TrackController* track = nullptr;

private:
    class Referee;

    Referee* _referee;
    int _carCount = 0;
};

}  // namespace velkor
