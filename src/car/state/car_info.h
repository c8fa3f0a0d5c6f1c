#pragma once

#include "data/race/physics_stats_factor.h"

namespace velkor {

struct CarParams;

/// The stats that drive a car's physics. A car has a base set, and a current one that is remade every step.
struct CarInfo {
    float topSpeed = 0.0f;                 ///< m/s
    float airDragCoeff = 0.0f;             ///< N per m/s; also sets how fast the car nears its top speed
    float dynamicFriction = 0.0f;          ///< m/s² of sideways deceleration in a slide
    float staticFrictionThreshold = 0.0f;  ///< m/s of sideways speed above which the car slides
    float breakConstant = 0.0f;            ///< N at full brake
    float groundRollingDrag = 0.0f;        ///< N per m/s
    float mass = 0.0f;                     ///< kg
    float driftControl = 0.0f;             ///< share of a slide's friction that comes back as drive
    float maxSteerAngle = 25.0f;           ///< degrees to either side
    float axelDistance = 2.2f;             ///< m
    int maxEnergyUnits = 0;

    static CarInfo From(const CarParams& params);

    /// Scales top speed and air drag by their factors, and brake and friction by the squares of theirs: so a
    /// car scaled evenly brakes at the same spot and takes the same line, only faster.
    void Apply(const PhysicsStatsFactor& factor) {
        topSpeed *= factor.uTopSpeed;
        airDragCoeff *= factor.uAirDragCoeff;
        breakConstant *= factor.uBreakConstant * factor.uBreakConstant;
        dynamicFriction *= factor.uDynamicFriction * factor.uDynamicFriction;
        staticFrictionThreshold *= factor.uStaticFrictionThreshold * factor.uStaticFrictionThreshold;
    }

    bool operator==(const CarInfo&) const = default;
};

}  // namespace velkor
