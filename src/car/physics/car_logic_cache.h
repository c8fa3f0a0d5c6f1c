#pragma once

#include <cstdint>
#include <memory>

#include "car/collision/collision_info.h"
#include "car/physics/car_physical_body.h"
#include "car/physics/rigid_body.h"
#include "car/state/car_info.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace velkor {

class CarLogic;
class CarPhysicsModifiers;
class ILayerAssigner;

/// Owns one car's physics, and sums what other cars do to it between two of its steps.
class CarLogicCache final : public Component, public ICollisionEntity {
public:
    /// The rigid body starts where `body` stands.
    CarLogicCache(std::uint32_t bitId, const CarInfo& baseInfo, CarPhysicalBody& body,
                  CarPhysicsModifiers modifiers, const ILayerAssigner& layerAssigner);
    ~CarLogicCache() override;

    const CarInfo& BaseCarInfo() const { return _baseCarInfo; }
    const CarInfo& CurrentCarInfo() const { return _currentCarInfo; }
    CarPhysicalBody& Body() const { return _body; }
    RigidBody& Rb() { return _rb; }
    const RigidBody& Rb() const { return _rb; }
    CarLogic& Logic() const { return *_logic; }
    /// One bit, unique in the race.
    std::uint32_t BitId() const { return _bitId; }

    void AggregateCollisionResponse(const CollisionResolution& resolution) override;
    const CollisionResolution& GetCollisionResolution() const override { return _collisionResolution; }
    void SetCollisionResolution(const CollisionResolution& resolution) { _collisionResolution = resolution; }
    void ResetCollisionResolution() override;

    // The fields that a car's step reads lie together, before those that it seldom reads: the events, which
    // few steps raise, and the rigid body's inertia, which only collisions read, at its end.

    /// What the track did to the car in its last step.
    CollisionResolution staticCollisionResolution;

private:
    std::uint32_t _bitId;
    CarInfo _baseCarInfo;
    CarInfo _currentCarInfo;
    CarPhysicalBody& _body;
    std::unique_ptr<CarLogic> _logic;
    CollisionResolution _collisionResolution;
    RigidBody _rb;

public:
    /// Raised in every step for every car that this one touches.
    Event<const CollisionInfo&> OnDynamicCollisionEnter;
    /// Raised in every step for every track collider that the car penetrates.
    Event<const CollisionInfo&> OnStaticCollisionEnter;
};

}  // namespace velkor
