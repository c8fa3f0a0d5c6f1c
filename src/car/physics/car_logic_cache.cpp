/*
 * Builds a car's physics by joining its body, stats and rigid body in a CarDynamics, which is
 * handed to a CarLogic. Both refer back into this object, so it must not move while they live.
 */
#include "car/physics/car_logic_cache.h"

#include "car/physics/car_logic.h"
#include "car/physics/layer_assigner.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace velkor {

CarLogicCache::CarLogicCache(std::uint32_t bitId, const CarInfo& baseInfo, CarPhysicalBody& body,
                             CarPhysicsModifiers modifiers, const ILayerAssigner& layerAssigner)
    : _bitId(bitId),
      _baseCarInfo(baseInfo),
      _currentCarInfo(baseInfo),
      _body(body),
      _rb(body.CenterOfMass(), body.Rotation(), baseInfo.mass, body.Chassis().boxSize) {
    // Looked up once: the step queries the world's physics several times.
    const Physics& physics = Service<Physics>();
    // Cars count as obstacles here, while the logic below gets the track alone as its ground.
    CarDynamics dynamics(physics, _currentCarInfo, _baseCarInfo, _rb, body, std::move(modifiers),
                         layerAssigner.TrackMask() | layerAssigner.CarMask());
    _logic = std::make_unique<CarLogic>(physics, *this, std::move(dynamics), layerAssigner.TrackMask());
}

// Defined here because the header only declares CarLogic, and unique_ptr needs the whole type to
// delete it.
CarLogicCache::~CarLogicCache() = default;

void CarLogicCache::AggregateCollisionResponse(const CollisionResolution& resolution) {
    _collisionResolution += resolution;
}

void CarLogicCache::ResetCollisionResolution() {
    // Whether a wall was hit outlives the reset; the other fields return to their defaults.
    _collisionResolution = {.hitWall = _collisionResolution.hitWall};
}

}  // namespace velkor
