/*
 * Adds, subtracts and scales sets of car parameters field by field, so that upgrades can be summed
 * onto a base and two sets can be compared by their difference.
 */
#include "data/cars/car_params.h"

#include <functional>

namespace velkor {

namespace {

// Names each field by hand, in the order of declaration that designated initializers require. A
// field added to CarParams must be added here too, or every sum and difference leaves it at its
// default of zero.
CarParams Combine(const CarParams& a, const CarParams& b, auto op) {
    return {
        .topSpeed = op(a.topSpeed, b.topSpeed),
        .airDragCoeff = op(a.airDragCoeff, b.airDragCoeff),
        .dynamicFriction = op(a.dynamicFriction, b.dynamicFriction),
        .staticFrictionThreshold = op(a.staticFrictionThreshold, b.staticFrictionThreshold),
        .topSpeedPercent = op(a.topSpeedPercent, b.topSpeedPercent),
        .breakConstant = op(a.breakConstant, b.breakConstant),
        .maxSteerAngle = op(a.maxSteerAngle, b.maxSteerAngle),
        .groundRollingDrag = op(a.groundRollingDrag, b.groundRollingDrag),
        .mass = op(a.mass, b.mass),
        .axelDistance = op(a.axelDistance, b.axelDistance),
        .driftControl = op(a.driftControl, b.driftControl),
        .nitroDuration = op(a.nitroDuration, b.nitroDuration),
        .nitroPower = op(a.nitroPower, b.nitroPower),
        .maxEnergyUnits = op(a.maxEnergyUnits, b.maxEnergyUnits),
    };
}

}  // namespace

// Scales in place, so a second call compounds: a top speed of 50 with a factor of 1.1 gives 55,
// then 60.5.
void CarParams::MultiplyPhysicsStatsFactor(const PhysicsStatsFactor& factor) {
    topSpeed *= factor.uTopSpeed;
    breakConstant *= factor.uBreakConstant;
    dynamicFriction *= factor.uDynamicFriction;
    airDragCoeff *= factor.uAirDragCoeff;
    staticFrictionThreshold *= factor.uStaticFrictionThreshold;
}

CarParams operator+(const CarParams& a, const CarParams& b) {
    return Combine(a, b, std::plus());
}

CarParams operator-(const CarParams& a, const CarParams& b) {
    return Combine(a, b, std::minus());
}

}  // namespace velkor
