/*
 * Intersects rays with planes and carries axis-aligned boxes through matrices.
 */
#include "engine/math/bounds.h"

#include "engine/math/matrix.h"

namespace velkor {

std::optional<float> Plane::Intersect(const Ray& ray) const {
    // Positive when the ray runs against the normal, 0 when parallel. From 2 above the plane,
    // aimed straight down at it, this is 1 and the distance 2.
    const float approach = -Dot(normal, ray.direction);
    if (approach == 0.0f) return std::nullopt;
    const float distance = SignedDistance(ray.origin) / approach;
    return distance >= 0.0f ? std::optional(distance) : std::nullopt;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    // The infinite corners of an empty box would give a NaN centre.
    if (IsEmpty()) return {};
    const Vector3 extents = Extents();
    Vector3 reach;
    // Absolute columns add up to the farthest reach on each axis, which spares transforming eight
    // corners.
    for (int axis = 0; axis < 3; ++axis) reach += Abs(matrix.columns[axis].Xyz()) * extents[axis];
    return Around(matrix.MultiplyPoint(Center()), reach);
}

Matrix4 Bounds::GetMatrix() const {
    return Matrix4::Trs(Center(), {}, Size());
}

Matrix4 Bounds::GetInverseMatrix() const {
    return GetMatrix().Inverse();
}

}  // namespace velkor
