#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/vector.h"

namespace velkor {

/// A point of a Curve. Tangents are slopes; an infinite one holds the value until the next key.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const CurveKey&) const = default;

    void Fields(auto& field) {
        field("time", time);
        field("value", value);
        field("inTangent", inTangent);
        field("outTangent", outTangent);
    }
};

/// A function drawn through keys with cubic pieces. Flat beyond its ends, and 0 when it has no keys.
struct Curve {
    std::vector<CurveKey> keys;  ///< in order of time

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    /// Straight lines through (time, value) points.
    static Curve Polyline(std::initializer_list<Vector2> points);

    float Evaluate(float time) const;
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    void AddKey(CurveKey key);

    bool operator==(const Curve&) const = default;

    void Fields(auto& field) { field("keys", keys); }
};

}  // namespace velkor
