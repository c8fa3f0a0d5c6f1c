#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "track/builder/track_layout.h"
#include "track/race_line.h"

namespace velkor {

class CollisionMesh;
struct MatrixInfo;

/// A place on or above the track, and the way to face there.
struct TrackPose {
    Vector3 position;
    Quaternion rotation;
};

enum class TrackSide { Left, Right };

inline constexpr std::array BothSides{TrackSide::Left, TrackSide::Right};

/// The sign of lateral offsets on that side.
constexpr float SignOf(TrackSide side) {
    return side == TrackSide::Left ? -1.0f : 1.0f;
}

/// What lies between the edge of the road and the wall.
struct Roadside {
    bool hasKerb = false;                        ///< on the first KerbWidth metres
    TrackSurface surface = TrackSurface::Grass;  ///< of the rest
    float wallOffset = 0.0f;                     ///< m from the centre line, positive on both sides
};

/// A cut across the track. The ground is a straight line along `right` from wall to wall.
struct TrackSample {
    Vector3 position;  ///< the middle of the road
    Vector3 right;     ///< banked
    Vector3 up;        ///< banked
    Vector3 forward;
    float distance = 0.0f;   ///< m from the start line
    float halfWidth = 0.0f;  ///< m of tarmac to each side
    float curvature = 0.0f;  ///< 1/m, positive to the right
    int segment = 0;         ///< of the layout
    float t = 0.0f;          ///< on that segment
    std::array<Roadside, 2> sides;

    const Roadside& Side(TrackSide side) const { return sides[static_cast<int>(side)]; }
    Roadside& Side(TrackSide side) { return sides[static_cast<int>(side)]; }
    /// A point of the ground, so many metres to the right.
    Vector3 PointAt(float lateral) const { return position + right * lateral; }
    Vector3 WallFoot(TrackSide side) const { return PointAt(SignOf(side) * Side(side).wallOffset); }
    TrackSurface SurfaceAt(float lateral) const;
};

/// A run of samples, which may pass the start line: take its indices through BuiltTrack::Sample.
struct TrackSpan {
    int first = 0;
    int count = 0;
};

/// Everything that follows from a track's layout. It never changes, so all races on a track share one.
struct BuiltTrack {
    static constexpr float KerbWidth = 1.0f;      ///< m
    static constexpr float SampleSpacing = 2.0f;  ///< m, give or take what closes the lap
    static constexpr int SpawnSlotCount = 8;

    TrackLayout layout;
    std::vector<TrackSample> samples;  ///< evenly spaced from the start line; the last joins the first
    float length = 0.0f;               ///< m along the samples
    Bounds bounds;                     ///< of the ground

    std::shared_ptr<const RaceLine> centerLine;
    std::shared_ptr<const RaceLine> idealLine;
    std::vector<TrackPose> spawnSlots;   ///< on the ground, from pole position backwards
    std::vector<TrackPose> previewPath;  ///< camera keys, two to a shot

    std::shared_ptr<const MatrixInfo> surfaceGrid;
    std::shared_ptr<const CollisionMesh> ground;
    std::array<std::shared_ptr<const CollisionMesh>, 2> walls;  ///< by TrackSide

    /// Any index, wrapped round the lap.
    const TrackSample& Sample(int index) const {
        return samples[WrapIndex(index, static_cast<int>(samples.size()))];
    }
    /// On the ground and facing along the track, at any distance from the start line.
    TrackPose PoseAt(float distance, float lateral = 0.0f) const;
    std::vector<TrackSpan> KerbSpans(TrackSide side) const;
    /// Where the roadside has this surface.
    std::vector<TrackSpan> SurfaceSpans(TrackSide side, TrackSurface surface) const;
};

}  // namespace velkor
