/*
 * Keeps a car on its race's list while it is enabled, derives braking distance and curve speed
 * from its current stats, and passes collision sums on to the logic cache.
 */
#include "car/car.h"

#include <stdexcept>

#include "car/race_cars.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace velkor {

ICar& ICar::On(SceneObject& object) {
    if (ICar* car = object.GetComponent<ICar>()) return *car;
    throw std::logic_error("The object has no car");
}

void ICar::OnEnable() {
    // Remembered so that removal uses the same layer even if the object's layer has changed since.
    _listedLayer = Owner().Layer();
    Service<RaceCars>().Add(*this, _listedLayer);
}

void ICar::OnDisable() {
    // The list may already be gone when the car is disabled, hence the lookup that can return
    // null.
    if (RaceCars* cars = FindService<RaceCars>()) cars->Remove(*this, _listedLayer);
}

bool ICar::IsDrifting() const {
    return std::abs(LateralSpeed()) > CurrentCarInfo().staticFrictionThreshold;
}

float ICar::MinDistToDesiredSpeedBraking(float desiredSpeed) const {
    const CarInfo& info = CurrentCarInfo();
    const float acceleration = (-info.airDragCoeff * Speed() - info.breakConstant) / info.mass;
    // From v² = u² + 2as, with drag held at its present value. An acceleration of -10 from 20 to
    // 10 m/s gives (100 - 400) / -20 = 15 m.
    return (Square(desiredSpeed) - Velocity().LengthSquared()) / (2.0f * acceleration);
}

float ICar::IdealSpeed(float radius) const {
    const CarInfo& info = CurrentCarInfo();
    if (radius == Infinity) return info.topSpeed;
    const float gripSpeed = std::sqrt(info.staticFrictionThreshold * radius * 10.0f);
    const float driftBonus = info.driftControl * 0.5f * info.dynamicFriction;
    return driftBonus + gripSpeed;
}

void ICar::AggregateCollisionResponse(const CollisionResolution& resolution) {
    _logicCache.AggregateCollisionResponse(resolution);
}

const CollisionResolution& ICar::GetCollisionResolution() const {
    return _logicCache.GetCollisionResolution();
}

void ICar::ResetCollisionResolution() {
    _logicCache.ResetCollisionResolution();
}

}  // namespace velkor
