#include "track/track_controller.h"

#include "engine/physics/mesh_collider.h"
#include "engine/scene/scene_object.h"

namespace velkor {

TrackController& TrackController::Create(std::shared_ptr<const BuiltTrack> track, SurfaceList surfaces,
                                         int layer, SceneObject* parent) {
    SceneObject& root = SceneObject::Create("Track", parent);
    root.CreateChild("Ground").AddComponent<MeshCollider>(track->ground);
    for (const auto& mesh : track->walls) {
        SceneObject& wall = root.CreateChild("Wall");
        wall.SetTag(std::string(WallTag));
        wall.AddComponent<MeshCollider>(mesh);
    }
    root.SetLayerRecursive(layer);
    return root.AddComponent<TrackController>(std::move(track), std::move(surfaces));
}

TrackController::TrackController(std::shared_ptr<const BuiltTrack> track, SurfaceList surfaces)
    : _track(std::move(track)), _surfaceData(std::move(surfaces)) {}

std::vector<Vector3> TrackController::CentarPath() const {
    std::vector<Vector3> path;
    for (const TrackPoint& point : CenterPathTrackPoints()) path.push_back(point.point);
    return path;
}

}  // namespace velkor
