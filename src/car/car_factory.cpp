/*
 * Assembles a car as one scene object in layers: collider, physical body, logic cache and, except
 * for mock cars, a controller on top. The public creators share CreatePhysics and then add tags,
 * flags and the role in the race. Without a track controller the surface list is empty.
 */
#include "car/car_factory.h"

#include "car/control/player_car_controller.h"
#include "car/physics/car_physics_modifiers.h"
#include "car/physics/layer_assigner.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "track/track_controller.h"
#include "track/track_surface_io.h"

namespace velkor {
namespace {

// The default constructor stores this object's address, so it has to live at namespace scope to
// outlast the factories.
const ClientLayerAssigner DefaultLayers;

}  // namespace

CarBlueprint CarBlueprint::From(const CarData& car, const CarParams& params) {
    // The chassis is not taken from the catalogue and keeps its default values.
    return {.info = CarInfo::From(params), .surfaceMultipliers = car.surfaceMultipliers};
}

CarFactory::CarFactory() : _layerAssigner(&DefaultLayers) {}

CarFactory::CarFactory(const ILayerAssigner& layerAssigner, const TrackController* trackController,
                       const GameData::SlipStreamingConfig& slipStreamingConfig,
                       std::shared_ptr<const MatrixInfo> surfaceMatrix)
    : _layerAssigner(&layerAssigner),
      _trackController(trackController),
      _slipStreamingConfig(slipStreamingConfig),
      _surfaceMatrix(std::move(surfaceMatrix)) {}

ICar& CarFactory::CreateICar(const CarBlueprint& blueprint, const CarSpawn& spawn) const {
    CarLogicCache& cache = CreatePhysics(blueprint, spawn, _surfaceMatrix);
    cache.Owner().SetTag(std::string(CarTag));
    // The controller works on the cache by reference, so the physics must exist first; both belong
    // to the same object.
    ICar& car = cache.Owner().AddComponent<PlayerCarController>(cache, spawn.networkData, _trackController,
                                                                _slipStreamingConfig);
    car.UpdatePhysicsData(spawn.physicsData);
    return car;
}

ICar& CarFactory::CreateLocalICar(const CarBlueprint& blueprint, const CarSpawn& spawn) const {
    ICar& car = CreateICar(blueprint, spawn);
    // Replaces the tag that CreateICar has just set.
    car.Owner().SetTag(std::string(PlayerTag));
    return car;
}

ICar& CarFactory::CreateCarFollower(const CarBlueprint& blueprint, const CarSpawn& spawn) const {
    ICar& car = CreateICar(blueprint, spawn);
    car.SetIsFollower(true);
    return car;
}

CarLogicCache& CarFactory::CreateMockCarLogic(const Vector3& centerOfMass, const Quaternion& rotation,
                                              std::shared_ptr<const MatrixInfo> surfaceMatrix) {
    // Every cell outside a grid is tarmac.
    if (!surfaceMatrix) surfaceMatrix = std::make_shared<MatrixInfo>();
    const CarBlueprint blueprint{.info = GetMockCarInfo()};
    // The caller gives a centre, but a spawn needs the ground position, so the rotated offset of
    // the box centre is taken off. Unrotated, with a box centre 0.5 m up, a centre at height 2
    // puts the ground position at 1.5.
    const CarSpawn spawn{.bitId = ++_mockBitId,
                         .groundPosition = centerOfMass - rotation * blueprint.chassis.boxCenter,
                         .rotation = rotation};
    return CreatePhysics(blueprint, spawn, std::move(surfaceMatrix));
}

CarInfo CarFactory::GetMockCarInfo() {
    return {
        .topSpeed = 38.0f,
        .airDragCoeff = 130.0f,
        .dynamicFriction = 15.0f,
        .staticFrictionThreshold = 0.7f,
        .breakConstant = 8000.0f,
        .mass = 1000.0f,
        .driftControl = 1.0f,
        .maxEnergyUnits = 5,
    };
}

CarLogicCache& CarFactory::CreatePhysics(const CarBlueprint& blueprint, const CarSpawn& spawn,
                                         std::shared_ptr<const MatrixInfo> surfaceMatrix) const {
    // First, because it may throw.
    CarPhysicsModifiers modifiers(_slipStreamingConfig,
                                  _trackController ? _trackController->GetSurfaceData() : SurfaceList{},
                                  blueprint.surfaceMultipliers);

    // Created only after the modifiers, so an exception from them leaves no half-built car in the
    // scene.
    SceneObject& object = SceneObject::Create("Car", spawn.root);
    // ICar::OnEnable lists the car under its object's layer, so this has to come before the
    // controller is added.
    object.SetLayer(_layerAssigner->GetCarColliderLayer());
    const CarChassis& chassis = blueprint.chassis;
    auto& collider = object.AddComponent<BoxCollider>(chassis.boxCenter, chassis.boxSize);
    auto& body = object.AddComponent<CarPhysicalBody>(
        chassis, collider, Ground{_layerAssigner->TrackMask(), std::move(surfaceMatrix)});
    // The body is posed before the logic cache is built on it, so the cache starts with a body
    // already in place.
    body.SetPose(spawn.groundPosition, spawn.rotation);
    return object.AddComponent<CarLogicCache>(spawn.bitId, blueprint.info, body, std::move(modifiers),
                                              *_layerAssigner);
}

}  // namespace velkor
