#pragma once

#include "engine/math/vector.h"

namespace velkor {

/// A 3 x 3 matrix, rows first, for inertia tensors. A new one is the identity.
struct Matrix3x3 {
    float m11 = 1.0f, m12 = 0.0f, m13 = 0.0f;
    float m21 = 0.0f, m22 = 1.0f, m23 = 0.0f;
    float m31 = 0.0f, m32 = 0.0f, m33 = 1.0f;

    Vector3 Mult(const Vector3& v) const {
        return {v.x * m11 + v.y * m12 + v.z * m13, v.x * m21 + v.y * m22 + v.z * m23,
                v.x * m31 + v.y * m32 + v.z * m33};
    }
    Matrix3x3 Mult(float value) const;

    float Determinant() const;
    /// The matrix of cofactors.
    Matrix3x3 Coefficient() const;
    Matrix3x3 Transpose() const;
    /// Not finite when the determinant is 0.
    Matrix3x3 Inverse() const;

    // Transforms of the plane in homogeneous coordinates, for a point as the row (x, y, 1) on the left.
    /// Turns counter-clockwise by `angle` radians.
    static Matrix3x3 RotateTransform(float angle);
    static Matrix3x3 ScaleTransform(Vector2 scale);
    /// Adds `shear` times x to y.
    static Matrix3x3 ShearXTransform(float shear);
    /// Adds `shear` times y to x.
    static Matrix3x3 ShearYTransform(float shear);
    static Matrix3x3 TranslateTransform(Vector2 translation);
    /// From the axes and origin of a frame to the plane that holds it.
    static Matrix3x3 WorldTransform(Vector2 right, Vector2 up, Vector2 position);
};

}  // namespace velkor
