/*
 * Copies a car's authored parameters into a fresh set of physics stats.
 */
#include "car/state/car_info.h"

#include "data/cars/car_params.h"

namespace velkor {

CarInfo CarInfo::From(const CarParams& params) {
    // A stat left out of this list compiles and silently keeps its default from the header, such
    // as 25 degrees for maxSteerAngle. The names must stay in the order of declaration.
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

}  // namespace velkor
