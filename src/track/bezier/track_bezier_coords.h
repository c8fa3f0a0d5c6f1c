#pragma once

#include <span>
#include <string_view>

#include "engine/math/matrix.h"

namespace velkor {

/// A matrix that a bending shader reads by name.
struct BezierShaderProperty {
    std::string_view name;
    Matrix4 value;
};

/// A control point of a track's curve: a position, and the shape of the road there.
struct TrackBezierCoords {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float tilt = 0.0f;    ///< radians about the forward axis; positive raises the right side
    float width = 0.0f;   ///< m to each side
    float offset = 0.0f;  ///< m along the banked right axis

    constexpr TrackBezierCoords operator+(const TrackBezierCoords& b) const {
        return {x + b.x, y + b.y, z + b.z, tilt + b.tilt, width + b.width, offset + b.offset};
    }
    constexpr TrackBezierCoords operator-(const TrackBezierCoords& b) const { return *this + b * -1.0f; }
    constexpr TrackBezierCoords operator*(float s) const {
        return {x * s, y * s, z * s, tilt * s, width * s, offset * s};
    }
    constexpr bool operator==(const TrackBezierCoords&) const = default;

    constexpr Vector3 WorldPoint() const { return {x, y, z}; }
    /// This point taken as a direction, made a unit long: a tangent's is the curve's forward axis. Zero for a
    /// vector too short to have a direction.
    Vector3 WorldForward() const { return WorldPoint().Normalized(); }
    /// m between the two positions.
    float EuclideanDistance(const TrackBezierCoords& b) const {
        return Distance(WorldPoint(), b.WorldPoint());
    }
    /// The banked frame: x to the right, y up, z along the curve, in metres.
    Matrix4 BezierToWorldCanon(const TrackBezierCoords& tangent) const;
    /// The same with x = -1 and 1 on the edges of the road.
    Matrix4 BezierToWorldCustom(const TrackBezierCoords& tangent) const;
    /// Writes this point and the three after it, a row for each, into two properties. Returns 2.
    int GetShaderProperties(const TrackBezierCoords& p1, const TrackBezierCoords& p2,
                            const TrackBezierCoords& p3, std::span<BezierShaderProperty> properties) const;
};

}  // namespace velkor
