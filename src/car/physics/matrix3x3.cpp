/*
 * Builds and inverts 3 x 3 matrices under two vector conventions. Mult takes its vector as a
 * column on the right, while the plane transforms expect the point as a row on the left, so a
 * transform must go through Transpose before Mult can apply it. The factories name only the
 * elements that may differ from the identity, and the member defaults fill in the rest.
 */
#include "car/physics/matrix3x3.h"

#include <cmath>

namespace velkor {

Matrix3x3 Matrix3x3::Mult(float value) const {
    return {m11 * value, m12 * value, m13 * value,  //
            m21 * value, m22 * value, m23 * value,  //
            m31 * value, m32 * value, m33 * value};
}

float Matrix3x3::Determinant() const {
    return m11 * m22 * m33 + m12 * m23 * m31 + m13 * m21 * m32  //
           - m13 * m22 * m31 - m12 * m21 * m33 - m11 * m23 * m32;
}

Matrix3x3 Matrix3x3::Coefficient() const {
    return {m22 * m33 - m23 * m32, m23 * m31 - m21 * m33, m21 * m32 - m22 * m31,  //
            m13 * m32 - m12 * m33, m11 * m33 - m13 * m31, m12 * m31 - m11 * m32,  //
            m12 * m23 - m13 * m22, m13 * m21 - m11 * m23, m11 * m22 - m12 * m21};
}

Matrix3x3 Matrix3x3::Transpose() const {
    return {m11, m21, m31, m12, m22, m32, m13, m23, m33};
}

Matrix3x3 Matrix3x3::Inverse() const {
    // The transposed cofactors over the determinant: a diagonal of 2, 4, 5 has cofactors 20, 10, 8
    // and determinant 40, which gives 0.5, 0.25, 0.2.
    return Coefficient().Transpose().Mult(1.0f / Determinant());
}

Matrix3x3 Matrix3x3::RotateTransform(float angle) {
    const float cos = std::cos(angle), sin = std::sin(angle);
    return {.m11 = cos, .m12 = sin, .m21 = -sin, .m22 = cos};
}

Matrix3x3 Matrix3x3::ScaleTransform(Vector2 scale) {
    return {.m11 = scale.x, .m22 = scale.y};
}

Matrix3x3 Matrix3x3::ShearXTransform(float shear) {
    return {.m12 = shear};
}

Matrix3x3 Matrix3x3::ShearYTransform(float shear) {
    return {.m21 = shear};
}

Matrix3x3 Matrix3x3::TranslateTransform(Vector2 translation) {
    return {.m31 = translation.x, .m32 = translation.y};
}

Matrix3x3 Matrix3x3::WorldTransform(Vector2 right, Vector2 up, Vector2 position) {
    // The frame's point (1, 0) lands on position + right, and (0, 1) on position + up.
    return {.m11 = right.x, .m12 = right.y, .m21 = up.x, .m22 = up.y, .m31 = position.x, .m32 = position.y};
}

}  // namespace velkor
