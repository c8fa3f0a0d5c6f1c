/*
 * Puts a built track into the scene as a root object with colliders below it, and hands out the
 * track's data from a component on that root. The component shares ownership of the track, so the
 * references and spans it returns stay valid while it lives.
 */
#include "track/track_controller.h"

#include "engine/physics/mesh_collider.h"
#include "engine/scene/scene_object.h"

namespace velkor {
namespace {

constexpr float SpawnHeight = 0.5f;  // m

}  // namespace

TrackController& TrackController::Create(std::shared_ptr<const BuiltTrack> track, SurfaceList surfaces,
                                         int layer, SceneObject* parent) {
    SceneObject& root = SceneObject::Create("Track", parent);
    root.CreateChild("Ground").AddComponent<MeshCollider>(track->ground);
    for (const auto& mesh : track->walls) {
        SceneObject& wall = root.CreateChild("Wall");
        wall.SetTag(std::string(WallTag));
        wall.AddComponent<MeshCollider>(mesh);
    }
    // Comes after the children are made, so that they get the layer too.
    root.SetLayerRecursive(layer);
    return root.AddComponent<TrackController>(std::move(track), std::move(surfaces));
}

TrackController::TrackController(std::shared_ptr<const BuiltTrack> track, SurfaceList surfaces)
    : _track(std::move(track)), _surfaceData(std::move(surfaces)) {}

TrackPose TrackController::GetSpawnInfo(int slot) const {
    const TrackPose& pose = SpawnSlots()[slot];
    // Raised along the world's up, not the banked one. The slot must be an index into SpawnSlots.
    return {pose.position + Vector3::Up * SpawnHeight, pose.rotation};
}

std::vector<Vector3> TrackController::CentarPath() const {
    std::vector<Vector3> path;
    for (const TrackPoint& point : CenterPathTrackPoints()) path.push_back(point.point);
    return path;
}

}  // namespace velkor
