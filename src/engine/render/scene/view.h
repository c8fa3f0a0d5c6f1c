#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/math/bounds.h"
#include "engine/math/matrix.h"

namespace velkor {

/// Tests of a box against planes by the corner of the box that reaches farthest along each normal: when
/// that corner is behind a plane, so is the whole box.
namespace CullingFunctions {

/// The corner for `BoxVertex` that reaches farthest along the normal.
constexpr int BoxVertIndexForNormal(Vector3 normal) {
    return (normal.x > 0.0f ? 1 : 0) + (normal.y > 0.0f ? 2 : 0) + (normal.z > 0.0f ? 4 : 0);
}

/// The corner with the box's greatest x where bit 0 of the index is set and its least where it is not, y by
/// bit 1 and z by bit 2. Zero for an index outside 0 to 7.
constexpr Vector3 BoxVertex(const Bounds& box, int index) {
    if (index < 0 || index > 7) return {};
    return {(index & 1) ? box.max.x : box.min.x, (index & 2) ? box.max.y : box.min.y,
            (index & 4) ? box.max.z : box.min.z};
}

/// True when, for every plane, the box's corner `planeVerts[i]` lies in front of plane i or on it.
bool BoxClipFrustum(std::span<const Plane> planes, std::span<const int> planeVerts, const Bounds& box);

}  // namespace CullingFunctions

/// The space that an eye sees: left, right, bottom, top, near and far, with the normals pointing inwards.
struct Frustum {
    static constexpr std::size_t FarPlane = 5;

    std::array<Plane, 6> planes;
    /// For each plane, the box corner that reaches farthest along its normal; moving a plane keeps it.
    std::array<int, 6> planeVerts{};

    static Frustum Of(const Matrix4& viewProjection);
    /// False only for a box that lies wholly behind one of the planes; one that touches a plane is seen.
    bool Touches(const Bounds& box) const {
        return !box.IsEmpty() && CullingFunctions::BoxClipFrustum(planes, planeVerts, box);
    }
};

/// One look at the scene: a camera's, or one face of a reflection probe's.
struct View {
    View(const Matrix4& eyeToWorld, const Matrix4& projection, std::uint32_t layerMask);

    Vector3 Position() const { return eyeToWorld.Translation(); }
    Vector3 Right() const { return eyeToWorld.columns[0].Xyz(); }
    Vector3 Up() const { return eyeToWorld.columns[1].Xyz(); }
    Vector3 Forward() const { return eyeToWorld.columns[2].Xyz(); }
    Matrix4 CullingMatrix() const { return projection * worldToEye; }
    bool SeesLayer(int layer) const { return (layerMask >> layer & 1u) != 0; }
    bool Sees(const Bounds& box, float maxDistance = Infinity) const {
        return frustum.Touches(box) &&
               DistanceSquared(box.ClosestPoint(Position()), Position()) <= Square(maxDistance);
    }

    Matrix4 eyeToWorld;
    Matrix4 worldToEye;
    Matrix4 projection;
    Frustum frustum;
    std::uint32_t layerMask;
};

}  // namespace velkor
