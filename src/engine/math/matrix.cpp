/*
 * Builds and inverts 4x4 matrices whose columns are the images of the axes and, last, the
 * translation. Trs is the base that LookAt and Ortho reduce to; Perspective fills its columns
 * directly, since its w depends on z.
 */
#include "engine/math/matrix.h"

namespace velkor {
namespace {

constexpr Vector4 Extend(Vector3 v, float w) {
    return {v.x, v.y, v.z, w};
}

}  // namespace

Matrix4 Matrix4::Trs(Vector3 translation, Quaternion rotation, Vector3 scale) {
    return {{Extend(rotation * Vector3::Right * scale.x, 0.0f),
             Extend(rotation * Vector3::Up * scale.y, 0.0f),
             Extend(rotation * Vector3::Forward * scale.z, 0.0f), Extend(translation, 1.0f)}};
}

Matrix4 Matrix4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // The view is the inverse of the eye's pose: the turn is undone, and -eye is turned along with
    // it, because Trs translates last.
    const Quaternion toEye = Quaternion::LookRotation(target - eye, up).Inverse();
    return Trs(toEye * -eye, toEye);
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float near, float far) {
    const float focal = 1.0f / std::tan(verticalFovDegrees * 0.5f * DegToRad);
    const float depth = far - near;
    // The 1 copies z into w for the later division. With near 1 and far 3 the depth terms are 2
    // and -3, so z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 = 1.
    return {{Vector4{focal / aspect, 0, 0, 0}, Vector4{0, focal, 0, 0},
             Vector4{0, 0, (far + near) / depth, 1}, Vector4{0, 0, -2.0f * far * near / depth, 0}}};
}

Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float near, float far) {
    const Vector3 scale{2.0f / (right - left), 2.0f / (top - bottom), 2.0f / (far - near)};
    const Vector3 centre = Vector3{left + right, bottom + top, near + far} * 0.5f;
    // The centre is scaled too, as Trs translates after scaling: 0...800 has scale 0.0025 and
    // centre 400, so it shifts by -1 and spans -1...1.
    return Trs(-Scale(centre, scale), Quaternion::Identity, scale);
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(row, column) = (*this)(column, row);
    }
    return result;
}

Matrix4 Matrix4::Inverse() const {
    // Gauss-Jordan elimination on columns, pivoting on the largest entry.
    Matrix4 source = *this;
    // Starts as the identity and receives the same column steps as source, so it is the inverse
    // once source has become the identity.
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        int pivot = row;
        // Columns before this one already hold their pivots and must not be swapped again.
        for (int column = row + 1; column < 4; ++column) {
            if (std::abs(source(row, column)) > std::abs(source(row, pivot))) pivot = column;
        }
        const float divisor = source(row, pivot);
        if (divisor == 0.0f) return {{Vector4{}, Vector4{}, Vector4{}, Vector4{}}};

        std::swap(source.columns[row], source.columns[pivot]);
        std::swap(result.columns[row], result.columns[pivot]);
        source.columns[row] /= divisor;
        result.columns[row] /= divisor;
        for (int column = 0; column < 4; ++column) {
            if (column == row) continue;
            // Copied first, because the subtraction clears this very entry.
            const float factor = source(row, column);
            source.columns[column] -= source.columns[row] * factor;
            result.columns[column] -= result.columns[row] * factor;
        }
    }
    return result;
}

}  // namespace velkor
