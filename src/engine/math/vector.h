/*
 * Defines the vectors of two, three and four numbers on which the rotations, matrices, curves and
 * rectangles are built. They are plain values: arithmetic returns a new vector, and the compound
 * operators assign the result of the plain ones. Normalized gives exactly zero for a vector too
 * short to have a direction, so callers such as Slerp and Quaternion::LookRotation can detect that
 * case with ==. Free functions share their names across the types, which lets templates and
 * overloads treat them alike.
 */
#pragma once

#include "engine/math/scalar.h"

namespace velkor {

/// A vector this short has no direction, and normalizes to zero.
inline constexpr float MinDirectionLength = 1e-5f;

/// A point or direction in a plane.
struct Vector2 {
    // The zero defaults make Vector2{} the zero vector, which Normalized relies on.
    float x = 0.0f;
    float y = 0.0f;

    // Only declared here, because the type is incomplete inside its own body; the values follow
    // the struct.
    static const Vector2 Zero, One, Up, Down, Right, Left;

    // Enough for comparing lengths, against a squared limit, without the cost of a root.
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    Vector2 Normalized() const {
        const float length = Length();
        // (3, 4) has length 5 and becomes (0.6, 0.8). The test also keeps a zero length out of the
        // division.
        return length > MinDirectionLength ? *this / length : Vector2{};
    }

    // Index 0 is x and all others fall to y; the range is not checked.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float factor) const { return {x / factor, y / factor}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(float factor) { return *this = *this / factor; }
    // Compares exactly, so results that differ by rounding are unequal; Approximately allows for
    // that.
    constexpr bool operator==(const Vector2&) const = default;

    // Hands over each member by reference under its name, so a visitor can either read or write
    // it.
    void Fields(auto& field) {
        field("x", x);
        field("y", y);
    }
};

// Being inline, these can sit in a header that many sources include and still be one object each.
inline constexpr Vector2 Vector2::Zero{0, 0};
inline constexpr Vector2 Vector2::One{1, 1};
inline constexpr Vector2 Vector2::Up{0, 1};
inline constexpr Vector2 Vector2::Down{0, -1};
inline constexpr Vector2 Vector2::Right{1, 0};
inline constexpr Vector2 Vector2::Left{-1, 0};

constexpr Vector2 operator*(float factor, Vector2 v) {
    return v * factor;
}
// Positive below a right angle, zero at it and negative beyond; for unit vectors it is the cosine.
constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
// Multiplies component by component, which operator* does not offer: (2, 3) and (4, 5) give (8,
// 15).
constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
// Values of t outside 0...1 carry on along the line past its ends.
constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}
constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
// Works on each component alone, so the result may be neither input: (1, 5) and (3, 2) give (1,
// 2). Rect::Intersection uses this for corners.
constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}
inline Vector2 Abs(Vector2 v) {
    return {std::abs(v.x), std::abs(v.y)};
}
inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Length();
}
constexpr float DistanceSquared(Vector2 a, Vector2 b) {
    return (a - b).LengthSquared();
}
inline bool IsFinite(Vector2 v) {
    return IsFinite(v.x) && IsFinite(v.y);
}
// The tolerance is an absolute distance, unlike the relative one for scalars. Near 1000
// neighbouring floats are already further apart than this, so there only equal components pass.
constexpr bool Approximately(Vector2 a, Vector2 b) {
    return DistanceSquared(a, b) < Square(MinDirectionLength);
}
inline Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    // The root is taken only when the vector is too long, and a zero vector does not reach the
    // division. (3, 4) limited to 2 gives (1.2, 1.6).
    return v.LengthSquared() > Square(maxLength) ? v / v.Length() * maxLength : v;
}

/// Positive when b lies anticlockwise of a.
constexpr float Cross(Vector2 a, Vector2 b) {
    // Right and Up give 1; swapping the arguments flips the sign, and parallel vectors give 0.
    return a.x * b.y - a.y * b.x;
}

/// Degrees, 0...180; 0 when either vector is zero.
float Angle(Vector2 from, Vector2 to);
/// Degrees, positive anticlockwise.
float SignedAngle(Vector2 from, Vector2 to);
// Lands exactly on the target once it is within maxDistance, so repeated steps do not circle
// around it.
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);

/// A point or direction in space: left-handed, x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vector3 Zero, One, Up, Down, Right, Left, Forward, Back;

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Measures the length and leaves the threshold test to the overload below.
    Vector3 Normalized() const { return Normalized(Length()); }
    /// The same, for a vector whose length is known already.
    constexpr Vector3 Normalized(float length) const {
        // The length has to be this vector's own; with another number the result is not of unit
        // length.
        return length > MinDirectionLength ? *this / length : Vector3{};
    }
    // Returns a changed copy and leaves this vector as it was; WithY(0) flattens a vector onto the
    // ground.
    constexpr Vector3 WithX(float value) const { return {value, y, z}; }
    constexpr Vector3 WithY(float value) const { return {x, value, z}; }
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
    constexpr Vector2 Xy() const { return {x, y}; }
    // The vector's z becomes the y of the result.
    constexpr Vector2 Xz() const { return {x, z}; }

    // Indices other than 0 and 1 fall to z, without a range check.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float factor) const { return {x / factor, y / factor, z / factor}; }
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector3& operator/=(float factor) { return *this = *this / factor; }
    constexpr bool operator==(const Vector3&) const = default;

    // The names are given in x, y, z order, and a visitor that assigns changes this vector.
    void Fields(auto& field) {
        field("x", x);
        field("y", y);
        field("z", z);
    }
};

inline constexpr Vector3 Vector3::Zero{0, 0, 0};
inline constexpr Vector3 Vector3::One{1, 1, 1};
inline constexpr Vector3 Vector3::Up{0, 1, 0};
inline constexpr Vector3 Vector3::Down{0, -1, 0};
inline constexpr Vector3 Vector3::Right{1, 0, 0};
inline constexpr Vector3 Vector3::Left{-1, 0, 0};
// Forward equals Cross(Right, Up), and Right equals Cross(Up, Forward), the order in which
// LookRotation builds its axes.
inline constexpr Vector3 Vector3::Forward{0, 0, 1};
inline constexpr Vector3 Vector3::Back{0, 0, -1};

constexpr Vector3 operator*(float factor, Vector3 v) {
    return v * factor;
}
constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Also serves as a non-uniform scale, as in Matrix4::Ortho, where it applies the scale to the
// centre.
constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// At t = 1 rounding can leave the result slightly off to, because it is reached by adding the
// difference to from.
constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}
constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
inline Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}
// Compare it with a squared radius to avoid the root.
constexpr float DistanceSquared(Vector3 a, Vector3 b) {
    return (a - b).LengthSquared();
}
// One infinite or NaN component is enough to make this false.
inline bool IsFinite(Vector3 v) {
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}
constexpr bool Approximately(Vector3 a, Vector3 b) {
    return DistanceSquared(a, b) < Square(MinDirectionLength);
}
// Keeps the direction and shortens only what exceeds maxLength.
inline Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    return v.LengthSquared() > Square(maxLength) ? v / v.Length() * maxLength : v;
}

constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // At right angles to both inputs, with a length of both lengths times the sine between them;
    // parallel inputs give zero. Swapping the arguments reverses it.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The part of v along an axis of any length; zero for a zero axis.
constexpr Vector3 Project(Vector3 v, Vector3 axis) {
    const float lengthSquared = axis.LengthSquared();
    // Dividing by the squared length cancels the axis's own length: (3, 4, 0) along (2, 0, 0)
    // gives 2 * 6 / 4 = 3, so (3, 0, 0).
    return lengthSquared > 0.0f ? axis * (Dot(v, axis) / lengthSquared) : Vector3{};
}
// Removes the part along the normal, which may have any length; a zero normal leaves v unchanged.
constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    return v - Project(v, normal);
}
// Takes away the part along the normal twice, once to reach the plane and once to mirror it: (1,
// -1, 0) about Up gives (1, 1, 0). The normal is not normalized here, so its length must be 1.
constexpr Vector3 Reflect(Vector3 v, Vector3 unitNormal) {
    return v - unitNormal * (2.0f * Dot(v, unitNormal));
}

/// Degrees, 0...180; 0 when either vector is zero.
float Angle(Vector3 from, Vector3 to);
/// Degrees, positive clockwise as seen from the tip of the axis.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
/// Some unit vector at a right angle to v.
Vector3 Perpendicular(Vector3 v);
/// Turns the direction at a steady rate while the length changes linearly.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
// Pass the same velocity back on each step, since it is both read and updated. There is no speed
// limit here, as the scalar version runs with its infinite default.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);

/// Four numbers that travel together, such as a homogeneous point or a shader parameter.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // With w at 0 a matrix product ignores the translation column, as suits a direction; a point
    // needs w set to 1.
    float w = 0.0f;

    static const Vector4 Zero, One;

    constexpr float LengthSquared() const { return x * x + y * y + z * z + w * w; }
    float Length() const { return std::sqrt(LengthSquared()); }
    // Divides by the length of all four components, which is not the division by w that a
    // projected point needs.
    Vector4 Normalized() const {
        const float length = Length();
        return length > MinDirectionLength ? *this / length : Vector4{};
    }
    // Drops w without dividing by it; Matrix4::ProjectPoint does that division itself.
    constexpr Vector3 Xyz() const { return {x, y, z}; }

    // Matrix4 reaches its rows through this, with 0...3 for x, y, z and w; other indices also give
    // w.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : axis == 2 ? z : w; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(Vector4 other) const {
        return {x + other.x, y + other.y, z + other.z, w + other.w};
    }
    constexpr Vector4 operator-(Vector4 other) const {
        return {x - other.x, y - other.y, z - other.z, w - other.w};
    }
    constexpr Vector4 operator*(float factor) const {
        return {x * factor, y * factor, z * factor, w * factor};
    }
    // Includes w, which Matrix4::Inverse depends on when it scales whole columns.
    constexpr Vector4 operator/(float factor) const {
        return {x / factor, y / factor, z / factor, w / factor};
    }
    constexpr Vector4& operator+=(Vector4 other) { return *this = *this + other; }
    constexpr Vector4& operator-=(Vector4 other) { return *this = *this - other; }
    constexpr Vector4& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector4& operator/=(float factor) { return *this = *this / factor; }
    constexpr bool operator==(const Vector4&) const = default;

    void Fields(auto& field) {
        field("x", x);
        field("y", y);
        field("z", z);
        field("w", w);
    }
};

inline constexpr Vector4 Vector4::Zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::One{1, 1, 1, 1};

constexpr Vector4 operator*(float factor, Vector4 v) {
    return v * factor;
}
// Counts w as well, so for two points with w = 1 it is 1 more than the dot product of their Xyz
// parts.
constexpr float Dot(Vector4 a, Vector4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
constexpr Vector4 Scale(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}
// Blends w like the rest.
constexpr Vector4 LerpUnclamped(Vector4 from, Vector4 to, float t) {
    return from + (to - from) * t;
}
constexpr Vector4 Lerp(Vector4 from, Vector4 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

}  // namespace velkor
