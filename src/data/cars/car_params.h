#pragma once

#include "data/race/physics_stats_factor.h"

namespace velkor {

/// A car's physical parameters, or what one upgrade adds to them.
struct CarParams {
    /// Each field stands behind a property of its name in PascalCase, which a file may name instead.
    static constexpr bool SettableProperties = true;

    float topSpeed = 0.0f;                 ///< m/s
    float airDragCoeff = 0.0f;             ///< N per m/s; sets how fast the car nears its top speed
    float dynamicFriction = 0.0f;          ///< m/s² of sideways braking in a slide
    float staticFrictionThreshold = 0.0f;  ///< sideways m/s above which the car slides
    float topSpeedPercent = 0.0f;
    float breakConstant = 0.0f;      ///< N at full brake
    float maxSteerAngle = 0.0f;      ///< degrees either side
    float groundRollingDrag = 0.0f;  ///< N per m/s
    float mass = 0.0f;               ///< kg
    float axelDistance = 0.0f;       ///< m
    float driftControl = 0.0f;
    float nitroDuration = 0.0f;
    float nitroPower = 0.0f;
    int maxEnergyUnits = 0;

    void MultiplyPhysicsStatsFactor(const PhysicsStatsFactor& factor);

    bool operator==(const CarParams&) const = default;

    void Fields(auto& field) {
        field("topSpeed", topSpeed);
        field("airDragCoeff", airDragCoeff);
        field("dynamicFriction", dynamicFriction);
        field("staticFrictionThreshold", staticFrictionThreshold);
        field("topSpeedPercent", topSpeedPercent);
        field("breakConstant", breakConstant);
        field("maxSteerAngle", maxSteerAngle);
        field("groundRollingDrag", groundRollingDrag);
        field("mass", mass);
        field("axelDistance", axelDistance);
        field("driftControl", driftControl);
        field("nitroDuration", nitroDuration);
        field("nitroPower", nitroPower);
        field("maxEnergyUnits", maxEnergyUnits);
    }
};

CarParams operator+(const CarParams& a, const CarParams& b);
CarParams operator-(const CarParams& a, const CarParams& b);

}  // namespace velkor
