/*
 * Works on the five factors field by field: stacking them, filling in unset ones, printing them
 * and taking differences.
 */
#include "data/race/physics_stats_factor.h"

#include <fmt/core.h>

#include "engine/math/scalar.h"

namespace velkor {

// Stacks two effects in place: 0.5 times 0.8 leaves 0.4.
void PhysicsStatsFactor::Mul(const PhysicsStatsFactor& other) {
    uTopSpeed *= other.uTopSpeed;
    uAirDragCoeff *= other.uAirDragCoeff;
    uBreakConstant *= other.uBreakConstant;
    uDynamicFriction *= other.uDynamicFriction;
    uStaticFrictionThreshold *= other.uStaticFrictionThreshold;
}

// Run it before Mul, because one unset 0 would wipe out the whole product.
void PhysicsStatsFactor::ReplaceZerosWithOne() {
    for (float* factor :
         {&uTopSpeed, &uAirDragCoeff, &uBreakConstant, &uDynamicFriction, &uStaticFrictionThreshold}) {
        if (Approximately(*factor, 0.0f)) *factor = 1.0f;
    }
}

std::string PhysicsStatsFactor::ToString() const {
    return fmt::format(
        "[PhysicsStatsFactor]uTopSpeed {:.4f},uAirDragCoeff {:.4f},uBreakConstant {:.4f},"
        "uDynamicFriction {:.4f},uStaticFriction{:.4f}",
        uTopSpeed, uAirDragCoeff, uBreakConstant, uDynamicFriction, uStaticFrictionThreshold);
}

// The result is a difference, not a factor: equal inputs give 0 in each field, where a neutral
// factor would be 1.
PhysicsStatsFactor operator-(const PhysicsStatsFactor& a, const PhysicsStatsFactor& b) {
    return {a.uTopSpeed - b.uTopSpeed, a.uAirDragCoeff - b.uAirDragCoeff, a.uBreakConstant - b.uBreakConstant,
            a.uDynamicFriction - b.uDynamicFriction, a.uStaticFrictionThreshold - b.uStaticFrictionThreshold};
}

}  // namespace velkor
