/*
 * Tests whether a point lies in a triangle, and resets, empties or searches scene objects.
 */
#include "foundation/scene/scene_utils.h"

namespace velkor {

bool PointInTriangle2D(Vector2 p, Vector2 t0, Vector2 t1, Vector2 t2) {
    // Two barycentric coordinates, both scaled by twice the signed area.
    const float s = t0.y * t2.x - t0.x * t2.y + (t2.y - t0.y) * p.x + (t0.x - t2.x) * p.y;
    const float t = t0.x * t1.y - t0.y * t1.x + (t0.y - t1.y) * p.x + (t1.x - t0.x) * p.y;
    if ((s < 0) != (t < 0)) return false;
    const float area = -t1.y * t2.x + t0.y * (t2.x - t1.x) + t0.x * (t1.y - t2.y) + t1.x * t2.y;
    // The sign of `area` follows the corners' direction, so the comparisons flip with it. For
    // corners (0,0), (1,0), (0,1) and the point (0.25,0.25), `area` is 1 and `s` and `t` are 0.25:
    // inside.
    return area < 0 ? s <= 0 && s + t >= area : s >= 0 && s + t <= area;
}

void Utils::ResetLocal(Transform& transform) {
    transform.SetLocalPosition({});
    transform.SetLocalRotation(Quaternion::Identity);
    transform.SetLocalScale(Vector3::One);
}

void Utils::DestroyChildren(SceneObject& parent) {
    for (SceneObject* child : parent.Children()) child->Destroy();
}

SceneObject* Utils::RecursiveFindChild(const SceneObject& parent, std::string_view name) {
    for (SceneObject* child : parent.Children()) {
        // A child's whole subtree is searched before its next sibling; `parent` itself is not
        // compared.
        if (child->Name() == name) return child;
        if (SceneObject* found = RecursiveFindChild(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace velkor
