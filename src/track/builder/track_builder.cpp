/*
 * Builds a raceable track from a layout. The segments become Bezier curves, which are measured and
 * then cut into evenly spaced samples; the later steps read or extend those samples. The order in
 * BuildTrack matters: the centre line supplies the corners for the roadsides, the roadsides supply
 * the wall offsets for the room check and the colliders, and the grid and preview need the
 * finished samples and lap length.
 */
#include "track/builder/track_builder.h"

#include "track/bezier/cubic_bezier.h"
#include "track/builder/layout_checks.h"
#include "track/builder/race_lines.h"
#include "track/builder/roadsides.h"
#include "track/builder/track_colliders.h"

namespace velkor {
namespace {

using TrackBezier = CubicBezierKD<TrackBezierCoords>;

constexpr float MilestonesPerMetre = 2.0f;
constexpr float MinLapLength = 100.0f;  // m

constexpr float GridRowSpacing = 6.0f;   // m
constexpr float GridColumnShare = 0.4f;  // of the way from the middle of the road to its edge

constexpr int PreviewShots = 4;
constexpr float PreviewTravel = 50.0f;     // m along the track in one shot
constexpr float PreviewLookAhead = 45.0f;  // m

/// A measured place on the curve.
struct Milestone {
    float distance = 0.0f;
    float parameter = 0.0f;  ///< the segment's index plus t
};

// Walks the curves in short chords and records the running distance at each step, because a Bezier
// parameter does not advance evenly with distance. A segment's last milestone has the parameter at
// which the next segment starts: segment 2 at t = 1 is stored as 3.
std::vector<Milestone> Measure(const std::vector<TrackBezier>& curve) {
    std::vector<Milestone> milestones{{}};
    Vector3 previous = curve.front().BezierToWorldSpaceCustom(0.0f).Translation();
    for (std::size_t segment = 0; segment < curve.size(); ++segment) {
        const int steps = curve[segment].SubdivisionsByDensity(MilestonesPerMetre);
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            const Vector3 point = curve[segment].BezierToWorldSpaceCustom(t).Translation();
            milestones.push_back({milestones.back().distance + Distance(previous, point), segment + t});
            previous = point;
        }
    }
    return milestones;
}

// Expects a distance from 0 up to, but not including, the lap length; at the full length there
// would be no later milestone to read.
TrackSample SampleAt(const std::vector<TrackBezier>& curve, const std::vector<Milestone>& milestones,
                     float distance) {
    // The first milestone strictly beyond the distance, so the two neighbours never share a
    // distance and the interpolation has a real interval to divide by.
    const auto next = std::ranges::upper_bound(milestones, distance, {}, &Milestone::distance);
    const Milestone& previous = *(next - 1);
    const float parameter =
        Lerp(previous.parameter, next->parameter, InverseLerp(previous.distance, next->distance, distance));
    // Taken from the earlier milestone, which lies in the segment being crossed. Between 2.75 and
    // 3, half way is 2.875: segment 2, t = 0.875.
    const int segment = FloorToInt(previous.parameter);
    const float t = parameter - segment;

    const Matrix4 frame = curve[segment].BezierToWorldSpaceCustom(t);
    // The frame's right axis is scaled by the road's width, so its length is the half width and
    // only its direction goes into the sample.
    const Vector3 toEdge = frame.MultiplyVector(Vector3::Right);
    return {.position = frame.Translation(),
            .right = toEdge.Normalized(),
            .up = frame.MultiplyVector(Vector3::Up),
            .forward = frame.MultiplyVector(Vector3::Forward),
            .distance = distance,
            .halfWidth = toEdge.Length(),
            .segment = segment,
            .t = t};
}

void SampleCurve(BuiltTrack& track) {
    std::vector<TrackBezier> curve;
    for (const TrackSegment& segment : track.layout.segments) {
        const auto [p0, p1, p2, p3] = segment.Bezier();
        curve.emplace_back(p0, p1, p2, p3);
    }
    const std::vector<Milestone> milestones = Measure(curve);
    track.length = milestones.back().distance;
    if (track.length < MinLapLength) throw TrackLayoutError("The track is too short to race on");

    // A multiple of SamplesPerLinePoint, so that race line points stay evenly spaced across the
    // start line as well. The true spacing is length / count, close to SampleSpacing but seldom
    // equal to it.
    const int count =
        SamplesPerLinePoint * RoundToInt(track.length / (BuiltTrack::SampleSpacing * SamplesPerLinePoint));
    for (int i = 0; i < count; ++i)
        track.samples.push_back(SampleAt(curve, milestones, track.length * i / count));
    // A second pass, since each curvature needs both neighbours in place; the first and last
    // samples use each other across the start line.
    for (int i = 0; i < count; ++i) {
        track.samples[i].curvature = CurvatureThrough(track.Sample(i - 1).position, track.Sample(i).position,
                                                      track.Sample(i + 1).position);
    }
}

/// Two to a row, the right one half a row back.
void PlaceSpawnSlots(BuiltTrack& track) {
    const float column = track.samples.front().halfWidth * GridColumnShare;
    for (int slot = 0; slot < BuiltTrack::SpawnSlotCount; ++slot) {
        // Negative distances wrap to the end of the lap, behind the start line: slot 0 stands 6 m
        // back on the left, slot 1 9 m back on the right, slot 2 12 m back on the left.
        track.spawnSlots.push_back(
            track.PoseAt(-GridRowSpacing * (1.0f + slot / 2.0f), slot % 2 == 0 ? -column : column));
    }
}

/// Over the road, where no scenery stands, and above the gantry.
TrackPose PreviewKey(const BuiltTrack& track, float distance, float lateral, float height) {
    const Vector3 eye = track.PoseAt(distance, lateral).position + Vector3::Up * height;
    return {eye, Quaternion::LookRotation(track.PoseAt(distance + PreviewLookAhead).position - eye)};
}

/// The first shot sinks towards the grid; the others are spread round the lap.
void PlanPreview(BuiltTrack& track) {
    for (int shot = 0; shot < PreviewShots; ++shot) {
        // Each shot ends with the camera looking at its own quarter mark. On a 1000 m lap, shot 1
        // travels from 155 to 205 and finally looks at 250; shot 0 ends looking at the start line.
        const float start = track.length * shot / PreviewShots - PreviewTravel - PreviewLookAhead;
        const float lateral = shot % 2 == 0 ? 6.0f : -6.0f;
        track.previewPath.push_back(PreviewKey(track, start, lateral, 24.0f));
        track.previewPath.push_back(PreviewKey(track, start + PreviewTravel, -lateral, 11.0f));
    }
}

}  // namespace

BuiltTrack BuildTrack(TrackLayout layout) {
    CheckSegmentsJoin(layout);
    BuiltTrack track{.layout = std::move(layout)};
    SampleCurve(track);
    track.centerLine = std::make_shared<const RaceLine>(BuildCenterLine(track.samples));
    LayRoadsides(track);
    CheckRoomForWalls(track);

    track.idealLine = std::make_shared<const RaceLine>(BuildIdealLine(track.samples));
    BuildColliders(track);
    PlaceSpawnSlots(track);
    PlanPreview(track);
    return track;
}

}  // namespace velkor
