#pragma once

#include <string>

namespace velkor {

/// Five multiplicative factors on a car's physics stats; 1 leaves a stat as it is.
struct PhysicsStatsFactor {
    float uTopSpeed = 1.0f;
    float uAirDragCoeff = 1.0f;
    float uBreakConstant = 1.0f;
    float uDynamicFriction = 1.0f;
    float uStaticFrictionThreshold = 1.0f;

    static constexpr PhysicsStatsFactor Uniform(float u) { return {u, u, u, u, u}; }

    void Clear() { *this = {}; }
    void Set(float u) { *this = Uniform(u); }
    void Mul(const PhysicsStatsFactor& other);

    /// In an authored asset a factor of 0 means "not set".
    void ReplaceZerosWithOne();

    std::string ToString() const;

    bool operator==(const PhysicsStatsFactor&) const = default;

    void Fields(auto& field) {
        field("uTopSpeed", uTopSpeed);
        field("uAirDragCoeff", uAirDragCoeff);
        field("uBreakConstant", uBreakConstant);
        field("uDynamicFriction", uDynamicFriction);
        field("uStaticFrictionThreshold", uStaticFrictionThreshold);
    }
};

PhysicsStatsFactor operator-(const PhysicsStatsFactor& a, const PhysicsStatsFactor& b);

}  // namespace velkor
