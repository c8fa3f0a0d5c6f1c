/*
 * Derives a view's six culling planes from its matrices and tests boxes against them.
 */
#include "engine/render/scene/view.h"

namespace velkor {

Frustum Frustum::Of(const Matrix4& viewProjection) {
    const std::array<Vector4, 4> rows = viewProjection.Transposed().columns;
    Frustum frustum;
    for (std::size_t side = 0; side < frustum.planes.size(); ++side) {
        // A point is inside where -w <= x <= w, and likewise for y and z. Even sides take the
        // lower bound, row 3 plus the axis row, and odd ones the upper.
        const Vector4 plane = side % 2 == 0 ? rows[3] + rows[side / 2] : rows[3] - rows[side / 2];
        const float length = plane.Xyz().Length();
        // Unit normals make signed distances true lengths.
        frustum.planes[side] = {plane.Xyz() / length, plane.w / length};
        frustum.planeVerts[side] = CullingFunctions::BoxVertIndexForNormal(frustum.planes[side].normal);
    }
    return frustum;
}

bool CullingFunctions::BoxClipFrustum(std::span<const Plane> planes, std::span<const int> planeVerts,
                                      const Bounds& box) {
    for (std::size_t i = 0; i < planes.size(); ++i) {
        // A box outside near a frustum's edge may still pass, as no single plane rejects it.
        if (planes[i].SignedDistance(BoxVertex(box, planeVerts[i])) < 0.0f) return false;
    }
    return true;
}

// The frustum reads worldToEye, so that member must stay declared before it.
View::View(const Matrix4& eyeToWorld, const Matrix4& projection, std::uint32_t layerMask)
    : eyeToWorld(eyeToWorld),
      worldToEye(eyeToWorld.Inverse()),
      projection(projection),
      frustum(Frustum::Of(projection * worldToEye)),
      layerMask(layerMask) {}

}  // namespace velkor
