#pragma once

#include <optional>

#include "engine/math/quaternion.h"

namespace velkor {

/// Keeps a direction inside a cone, and so a car on its wheels.
class ToppleClampAssist {
public:
    explicit ToppleClampAssist(float halfOpenAngleDegrees);

    /// The turn that brings `other` back to the cone about `reference`; none when it is inside.
    /// `axisFallback` serves when the two are opposite. All are unit vectors.
    std::optional<Quaternion> GetClampingRotation(const Vector3& reference, const Vector3& other,
                                                  const Vector3& axisFallback) const;

private:
    float _halfOpenAngleDegrees;
    float _referenceCos;
};

}  // namespace velkor
