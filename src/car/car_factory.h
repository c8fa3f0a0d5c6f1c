#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "car/car.h"
#include "car/physics/car_chassis.h"
#include "data/cars/car_data.h"
#include "data/game_data.h"

namespace velkor {

class ILayerAssigner;
class TrackController;
struct MatrixInfo;

/// What kind of car to build.
struct CarBlueprint {
    CarInfo info;
    std::vector<SurfaceMultiplier> surfaceMultipliers;
    CarChassis chassis;

    /// A catalogue car with the parameters that its upgrades give it.
    static CarBlueprint From(const CarData& car, const CarParams& params);
};

/// Where a new car stands, and its role in the race.
struct CarSpawn {
    std::uint32_t bitId = 1;  ///< one bit, unique in the race
    SceneObject* root = nullptr;
    Vector3 groundPosition;
    Quaternion rotation;
    NetworkData networkData;
    PhysicsData physicsData;
};

/// Builds the cars of one race. They keep nothing of the factory.
class CarFactory {
public:
    static constexpr std::string_view CarTag = "Car";
    static constexpr std::string_view PlayerTag = "Player";

    /// For cars off any track: a client's layers, no surfaces, no slipstream.
    CarFactory();
    /// The layer assigner and the track must outlive the factory. The track and its surface grid may be null.
    CarFactory(const ILayerAssigner& layerAssigner, const TrackController* trackController,
               const GameData::SlipStreamingConfig& slipStreamingConfig,
               std::shared_ptr<const MatrixInfo> surfaceMatrix);

    /// Throws std::invalid_argument when the blueprint names a surface twice, or none.
    ICar& CreateICar(const CarBlueprint& blueprint, const CarSpawn& spawn) const;
    /// The player's own car, tagged "Player" rather than "Car".
    ICar& CreateLocalICar(const CarBlueprint& blueprint, const CarSpawn& spawn) const;
    ICar& CreateCarFollower(const CarBlueprint& blueprint, const CarSpawn& spawn) const;

    /// Bare physics of the reference car, without a controller, for development scenes.
    CarLogicCache& CreateMockCarLogic(const Vector3& centerOfMass, const Quaternion& rotation,
                                      std::shared_ptr<const MatrixInfo> surfaceMatrix = nullptr);
    /// The reference car.
    static CarInfo GetMockCarInfo();

private:
    CarLogicCache& CreatePhysics(const CarBlueprint& blueprint, const CarSpawn& spawn,
                                 std::shared_ptr<const MatrixInfo> surfaceMatrix) const;

    const ILayerAssigner* _layerAssigner;
    const TrackController* _trackController = nullptr;
    GameData::SlipStreamingConfig _slipStreamingConfig;
    std::shared_ptr<const MatrixInfo> _surfaceMatrix;
    std::uint32_t _mockBitId = 0;
};

}  // namespace velkor
