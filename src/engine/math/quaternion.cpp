/*
 * Builds, reads and blends rotations held as quaternions. The builders work with half angles or
 * with unscaled components and leave the final length to Normalized, which also turns a zero
 * quaternion into the identity. A quaternion and its negation are the same rotation, so Mix and
 * Angle both discard the sign. The blends all end in Mix, and RotateTowards converts a limit in
 * degrees into a fraction for SlerpUnclamped.
 */
#include "engine/math/quaternion.h"

namespace velkor {
namespace {

Quaternion Mix(Quaternion a, float weightA, Quaternion b, float weightB) {
    // Negating b keeps its rotation but puts it on the same side as a, so the blend goes the short
    // way.
    if (Dot(a, b) < 0.0f) weightB = -weightB;
    // Normalizing here means the weights need not add up to 1.
    return Quaternion{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                      a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB}
        .Normalized();
}

/// Solves for the largest component first, which keeps the divisions well conditioned.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    // For a rotation these are four times w times x, y and z, and the sums below are four times
    // the products of two components. Each return is thus the quaternion times four times one of
    // its components, a factor that Normalized removes. A half turn about y has trace -1 and takes
    // the up.y branch: (0, 4, 0, 0) becomes (0, 1, 0, 0).
    const Vector3 skew{up.z - forward.y, forward.x - right.z, right.y - up.x};
    const float xy = up.x + right.y;
    const float xz = forward.x + right.z;
    const float yz = forward.y + up.z;
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.0f) return Quaternion{skew.x, skew.y, skew.z, 1.0f + trace}.Normalized();
    if (right.x >= up.y && right.x >= forward.z) {
        return Quaternion{1.0f + right.x - up.y - forward.z, xy, xz, skew.x}.Normalized();
    }
    if (up.y > forward.z) return Quaternion{xy, 1.0f + up.y - right.x - forward.z, yz, skew.y}.Normalized();
    return Quaternion{xz, yz, 1.0f + forward.z - right.x - up.y, skew.z}.Normalized();
}

/// Rounding noise just below zero reads as 0, not as 360.
float ToPositiveDegrees(double radians) {
    const auto degrees = static_cast<float>(radians * (180.0 / 3.141592653589793));
    return degrees < -1e-4f ? degrees + 360.0f : std::max(0.0f, degrees);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion acts on both sides of the vector, so it carries half the angle.
    const Vector3 half = Vector3{x, y, z} * (0.5f * DegToRad);
    const Quaternion pitch{std::sin(half.x), 0.0f, 0.0f, std::cos(half.x)};
    const Quaternion yaw{0.0f, std::sin(half.y), 0.0f, std::cos(half.y)};
    const Quaternion roll{0.0f, 0.0f, std::sin(half.z), std::cos(half.z)};
    return yaw * pitch * roll;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    axis = axis.Normalized();
    // An axis too short to have a direction has become exactly zero by now.
    if (axis == Vector3::Zero) return Identity;
    const float half = degrees * (0.5f * DegToRad);
    axis *= std::sin(half);
    return {axis.x, axis.y, axis.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    if (forward == Vector3::Zero) return Identity;
    const Vector3 right = Cross(up, forward).Normalized();
    // Up lies along forward or has no length, so it cannot settle the roll.
    if (right == Vector3::Zero) return FromTo(Vector3::Forward, forward);
    // Up is rebuilt from the other two axes, since FromAxes needs all three at right angles.
    return FromAxes(right, Cross(forward, right), forward);
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to) {
    from = from.Normalized();
    to = to.Normalized();
    const float cosine = Dot(from, to);
    // Near a half turn both the cross product and 1 + cosine vanish, so an axis has to be chosen.
    if (cosine < -0.999999f) return AngleAxis(180.0f, Perpendicular(from));
    const Vector3 axis = Cross(from, to);
    // The parts sin a and 1 + cos a stand in the same ratio as sin a/2 and cos a/2, so no half
    // angle is computed. For 90 degrees, 1 and 1 normalize to 0.7071 each. A zero input gives the
    // identity.
    return Quaternion{axis.x, axis.y, axis.z, 1.0f + cosine}.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    const double qx = x, qy = y, qz = z, qw = w;
    const double xx = qx * qx, yy = qy * qy, zz = qz * qz, ww = qw * qw;
    const double norm = xx + yy + zz + ww;
    if (norm == 0.0) return {};

    // Dividing by norm admits quaternions that are not of unit length; the clamp keeps rounding
    // from pushing asin into NaN. Since asin covers only -90...90, Euler(100, 0, 0) reads back as
    // (80, 180, 180), the same rotation.
    const double sinPitch = Clamp(2.0 * (qw * qx - qy * qz) / norm, -1.0, 1.0);
    const float pitch = ToPositiveDegrees(std::asin(sinPitch));
    if (std::abs(sinPitch) > 0.9999999) {
        // Looking straight up or down, yaw and roll turn about one axis; yaw takes all of it.
        return {pitch, ToPositiveDegrees(std::atan2(2.0 * (qw * qy - qx * qz), ww + xx - yy - zz)), 0.0f};
    }
    return {pitch, ToPositiveDegrees(std::atan2(2.0 * (qw * qy + qx * qz), ww - xx - yy + zz)),
            ToPositiveDegrees(std::atan2(2.0 * (qw * qz + qx * qy), ww - xx + yy - zz))};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length == 0.0f) return Identity;
    return {x / length, y / length, z / length, w / length};
}

float Angle(Quaternion from, Quaternion to) {
    const Quaternion turn = from.Inverse() * to;
    // The absolute w keeps the result within 180 degrees, and atan2 stays precise for tiny turns,
    // where acos would not.
    return 2.0f * std::atan2(Vector3{turn.x, turn.y, turn.z}.Length(), std::abs(turn.w)) * RadToDeg;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    return Mix(from, 1.0f - t, to, t);
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    const float cosine = std::abs(Dot(from, to));
    // Below about 3.6 degrees of turn the sines shrink towards zero together, so plain linear
    // weights take over.
    if (cosine > 0.9995f) return Mix(from, 1.0f - t, to, t);
    const float angle = std::acos(cosine);
    // The usual division by sin(angle) is left to the normalization in Mix.
    return Mix(from, std::sin((1.0f - t) * angle), to, std::sin(t * angle));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The zero test matters for a negative limit, where the division would otherwise be by zero.
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return angle <= maxDegrees || angle == 0.0f ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace velkor
