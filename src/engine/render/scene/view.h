#pragma once

#include <array>
#include <cstdint>

#include "engine/math/bounds.h"
#include "engine/math/matrix.h"

namespace velkor {

/// The space that an eye sees: left, right, bottom, top, near and far, with the normals pointing inwards.
struct Frustum {
    static constexpr std::size_t FarPlane = 5;

    std::array<Plane, 6> planes;

    static Frustum Of(const Matrix4& viewProjection);
    /// False only for a box that lies wholly behind one of the planes.
    bool Touches(const Bounds& box) const;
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
