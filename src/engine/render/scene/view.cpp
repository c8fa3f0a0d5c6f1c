#include "engine/render/scene/view.h"

namespace velkor {

Frustum Frustum::Of(const Matrix4& viewProjection) {
    const std::array<Vector4, 4> rows = viewProjection.Transposed().columns;
    Frustum frustum;
    for (std::size_t side = 0; side < frustum.planes.size(); ++side) {
        const Vector4 plane = side % 2 == 0 ? rows[3] + rows[side / 2] : rows[3] - rows[side / 2];
        const float length = plane.Xyz().Length();
        frustum.planes[side] = {plane.Xyz() / length, plane.w / length};
    }
    return frustum;
}

bool Frustum::Touches(const Bounds& box) const {
    if (box.IsEmpty()) return false;
    const Vector3 center = box.Center();
    const Vector3 extents = box.Extents();
    for (const Plane& plane : planes) {
        if (plane.SignedDistance(center) + Dot(Abs(plane.normal), extents) < 0.0f) return false;
    }
    return true;
}

View::View(const Matrix4& eyeToWorld, const Matrix4& projection, std::uint32_t layerMask)
    : eyeToWorld(eyeToWorld),
      worldToEye(eyeToWorld.Inverse()),
      projection(projection),
      frustum(Frustum::Of(projection * worldToEye)),
      layerMask(layerMask) {}

}  // namespace velkor
