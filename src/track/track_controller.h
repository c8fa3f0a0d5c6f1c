#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "track/built_track.h"

namespace velkor {

struct PhysicsModifierData;

/// The surface kinds of a track, by surface id.
using SurfaceList = std::vector<std::shared_ptr<const PhysicsModifierData>>;

/// The loaded track, as the race, the cars and the HUD read it.
class TrackController : public Component {
public:
    static constexpr std::string_view WallTag = "Wall";

    /// Puts a track into the scene: this component, with the ground and the two walls below it, all on the
    /// layer.
    static TrackController& Create(std::shared_ptr<const BuiltTrack> track, SurfaceList surfaces, int layer,
                                   SceneObject* parent = nullptr);

    TrackController(std::shared_ptr<const BuiltTrack> track, SurfaceList surfaces);

    const BuiltTrack& Geometry() const { return *_track; }
    const std::shared_ptr<const RaceLine>& CenterLine() const { return _track->centerLine; }
    const std::shared_ptr<const RaceLine>& IdealLine() const { return _track->idealLine; }
    std::span<const TrackPoint> CenterPathTrackPoints() const { return CenterLine()->Points(); }
    std::span<const TrackPoint> IdealPathTrackPoints() const { return IdealLine()->Points(); }
    /// The centre line as plain positions, for maps.
    std::vector<Vector3> CentarPath() const;
    std::span<const TrackPose> SpawnSlots() const { return _track->spawnSlots; }
    /// Where a car that takes the slot is put: a little over it, to settle onto its wheels.
    TrackPose GetSpawnInfo(int slot) const;
    std::span<const TrackPose> PreviewPath() const { return _track->previewPath; }
    float TrackLength() const { return CenterLine()->GetFullTrackLength(); }
    const SurfaceList& GetSurfaceData() const { return _surfaceData; }
    const std::shared_ptr<const MatrixInfo>& SurfaceMatrix() const { return _track->surfaceGrid; }
    /// Otherwise the race ends at the last point of the line.
    bool IsCircuit() const { return _track->layout.isCircuit; }

private:
    std::shared_ptr<const BuiltTrack> _track;
    SurfaceList _surfaceData;
};

}  // namespace velkor
