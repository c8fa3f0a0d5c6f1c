#include "car/state/car_info.h"

#include "data/cars/car_params.h"
#include "data/race/physics_stats_factor.h"

namespace velkor {

CarInfo CarInfo::From(const CarParams& params) {
    return {
        .topSpeed = params.topSpeed,
        .airDragCoeff = params.airDragCoeff,
        .dynamicFriction = params.dynamicFriction,
        .staticFrictionThreshold = params.staticFrictionThreshold,
        .breakConstant = params.breakConstant,
        .groundRollingDrag = params.groundRollingDrag,
        .mass = params.mass,
        .driftControl = params.driftControl,
        .maxSteerAngle = params.maxSteerAngle,
        .axelDistance = params.axelDistance,
        .maxEnergyUnits = params.maxEnergyUnits,
    };
}

void CarInfo::Apply(const PhysicsStatsFactor& factor) {
    topSpeed *= factor.uTopSpeed;
    airDragCoeff *= factor.uAirDragCoeff;
    breakConstant *= factor.uBreakConstant * factor.uBreakConstant;
    dynamicFriction *= factor.uDynamicFriction * factor.uDynamicFriction;
    staticFrictionThreshold *= factor.uStaticFrictionThreshold * factor.uStaticFrictionThreshold;
}

}  // namespace velkor
