#pragma once

#include <array>

#include "engine/math/quaternion.h"

namespace velkor {

/// A transformation of column vectors, stored column by column. The identity by default.
struct Matrix4 {
    std::array<Vector4, 4> columns{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static const Matrix4 Identity;

    /// Scales, then rotates, then translates.
    static Matrix4 Trs(Vector3 translation, Quaternion rotation = {}, Vector3 scale = Vector3::One);
    /// From world space to that of an eye which looks along its own +z.
    static Matrix4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::Up);

    // Both projections look along +z and map near...far to a depth of -1...1.
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float near, float far);
    static Matrix4 Ortho(float left, float right, float bottom, float top, float near, float far);

    constexpr float& operator()(int row, int column) { return columns[column][row]; }
    constexpr float operator()(int row, int column) const { return columns[column][row]; }
    const float* Data() const { return &columns[0].x; }
    constexpr Vector3 Translation() const { return columns[3].Xyz(); }

    constexpr Vector4 operator*(Vector4 v) const {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
    }
    constexpr Matrix4 operator*(const Matrix4& other) const {
        return {{*this * other.columns[0], *this * other.columns[1], *this * other.columns[2],
                 *this * other.columns[3]}};
    }
    constexpr bool operator==(const Matrix4&) const = default;

    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return columns[0].Xyz() * v.x + columns[1].Xyz() * v.y + columns[2].Xyz() * v.z;
    }
    /// For affine matrices; a projection needs ProjectPoint.
    constexpr Vector3 MultiplyPoint(Vector3 point) const { return MultiplyVector(point) + Translation(); }
    constexpr Vector3 ProjectPoint(Vector3 point) const {
        const Vector4 projected = *this * Vector4{point.x, point.y, point.z, 1.0f};
        return projected.Xyz() / projected.w;
    }

    Matrix4 Transposed() const;
    /// All zeros when there is no inverse.
    Matrix4 Inverse() const;
};

inline constexpr Matrix4 Matrix4::Identity{};

}  // namespace velkor
