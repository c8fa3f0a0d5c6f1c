/*
 * Merges the boxes of several meshes into one in the object's own space, and hands out its eight
 * corners in the world. The cached box follows the object as it moves, but not a mesh that moves
 * within it, until it is cached again.
 */
#include "graphics/framing/meshes_aggregated_bounds.h"

#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/scene_object.h"

namespace velkor {

MeshesAggregatedBounds& MeshesAggregatedBounds::Of(SceneObject& object) {
    auto* bounds = object.GetComponent<MeshesAggregatedBounds>();
    return bounds ? *bounds : object.AddComponent<MeshesAggregatedBounds>();
}

MeshesAggregatedBounds::Corners MeshesAggregatedBounds::GetBoundingPoints(Vector3 translation,
                                                                          Quaternion rotation, Vector3 scale,
                                                                          Vector3 halfSize) {
    const float x = halfSize.x * scale.x, y = halfSize.y * scale.y, z = halfSize.z * scale.z;
    Corners corners{
        {{x, y, z}, {-x, y, z}, {-x, y, -z}, {x, y, -z}, {x, -y, z}, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}}};
    // The half sizes are already scaled along the box's own axes, so the rotation comes after that
    // and the translation last.
    for (Vector3& corner : corners) corner = translation + rotation * corner;
    return corners;
}

MeshesAggregatedBounds::Corners MeshesAggregatedBounds::GetWorldPoints() const {
    const Transform& transform = GetTransform();
    return GetBoundingPoints(transform.TransformPoint(_bounds.Center()), transform.Rotation(),
                             transform.WorldScale(), _bounds.Extents());
}

void MeshesAggregatedBounds::CacheBoundsInLocalSpace() {
    // Leaves the box as it was, which at first is the default one.
    if (drawables.empty()) return;
    _bounds = {};
    for (const auto& drawable : drawables) {
        const Bounds& own = drawable->mesh->LocalBounds();
        // Takes all eight corners, since a turned mesh can reach furthest with any of them: a cube
        // of half size 1, turned 45 degrees about y, reaches 1.41 along x.
        for (const Vector3 corner : GetBoundingPoints(own.Center(), {}, Vector3::One, own.Extents()))
            _bounds.Include(
                GetTransform().InverseTransformPoint(drawable->GetTransform().TransformPoint(corner)));
    }
}

}  // namespace velkor
