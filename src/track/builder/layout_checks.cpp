/*
 * Rejects layouts that cannot become a track, in two stages that each throw at the first problem
 * found. The first compares the raw segments as a closed ring, before any curve is sampled. The
 * second works on the samples and reads their curvature and wall offsets, so it can run only once
 * the roadsides are laid.
 */
#include "track/builder/layout_checks.h"

#include <fmt/core.h>

#include "track/builder/track_builder.h"

namespace velkor {
namespace {

constexpr float MinInnerWallRadius = 2.0f;  // m
/// m between walls that stand back to back, so that a car that has run into one cannot reach the other.
constexpr float MinWallGap = 3.0f;
/// Samples nearer to each other than this along the track belong to the same stretch.
constexpr int SameStretchSamples = 15;

/// What changes abruptly from one segment to the next, if anything.
const char* FindBreak(const TrackSegment& from, const TrackSegment& to) {
    // Whole numbers are compared exactly, and the first difference in this order is the one
    // reported. Only headings wrap, so -90 meets 270, while a tilt of 360 does not meet 0.
    // Tangents and handle lengths may differ freely.
    if (from.endPosition != to.startPosition) return "position";
    if (WrapIndex(from.endAngle, 360) != WrapIndex(to.startAngle, 360)) return "heading";
    if (from.endSlope != to.startSlope) return "slope";
    if (from.endTilt != to.startTilt) return "tilt";
    if (from.endWidth != to.startWidth) return "width";
    if (from.endOffset != to.startOffset) return "offset";
    return nullptr;
}

std::string Place(const TrackSample& sample) {
    return fmt::format("segment {} near x {:.0f}, z {:.0f}", sample.segment, sample.position.x,
                       sample.position.z);
}

/// Seen from above: the track has no bridges.
bool Covers(const TrackSample& sample, Vector3 point) {
    const Vector2 offset = (point - sample.position).Xz();
    // Each sample answers only for a slab of road one spacing ahead and behind; points further
    // along are left to other samples.
    if (std::abs(Dot(offset, sample.forward.Xz())) > BuiltTrack::SampleSpacing) return false;
    const float lateral = Dot(offset, sample.right.Xz());
    return std::abs(lateral) <
           sample.Side(lateral < 0.0f ? TrackSide::Left : TrackSide::Right).wallOffset + MinWallGap;
}

}  // namespace

void CheckSegmentsJoin(const TrackLayout& layout) {
    const auto& segments = layout.segments;
    if (segments.size() < 2) throw TrackLayoutError("A track needs at least two segments");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const TrackSegment& segment = segments[i];
        // endWidth needs no test here: it must equal the next segment's startWidth, which gets
        // this test on its own turn.
        if (segment.startCurvature <= 0 || segment.endCurvature <= 0 || segment.startWidth <= 0) {
            throw TrackLayoutError(fmt::format("Segment {} needs a width and two handles", i));
        }
        // The modulo pairs the last segment with the first, so next is 0 only at the closing
        // joint.
        const std::size_t next = (i + 1) % segments.size();
        if (const char* what = FindBreak(segment, segments[next])) {
            throw TrackLayoutError(fmt::format("The track {}: its {} jumps from segment {} to segment {}",
                                               next == 0 ? "does not close" : "is broken", what, i, next));
        }
    }
}

void CheckRoomForWalls(const BuiltTrack& track) {
    const int count = std::ssize(track.samples);
    for (int i = 0; i < count; ++i) {
        const TrackSample& sample = track.samples[i];
        const TrackSide inside = sample.curvature > 0.0f ? TrackSide::Right : TrackSide::Left;
        // Curvature is one over the radius, so this rejects a radius below wallOffset + 2. With
        // the inner wall at 8 m, a radius of 9 gives 10 / 9 and throws, while 12 gives 10 / 12 and
        // passes. The product also copes with a straight, whose curvature is 0.
        if (std::abs(sample.curvature) * (sample.Side(inside).wallOffset + MinInnerWallRadius) > 1.0f) {
            throw TrackLayoutError(
                fmt::format("The track bends too sharply for its width in {}", Place(sample)));
        }

        const Vector3 left = sample.WallFoot(TrackSide::Left);
        const Vector3 right = sample.WallFoot(TrackSide::Right);
        // Skips the sample's own stretch on both sides, across the start line too. With 200
        // samples and i = 190, j runs from 205 to 375, which is samples 5 to 175.
        for (int j = i + SameStretchSamples; j <= i + count - SameStretchSamples; ++j) {
            const TrackSample& other = track.samples[j < count ? j : j - count];
            if (Covers(other, left) || Covers(other, right)) {
                throw TrackLayoutError(fmt::format("The track crosses itself: {} meets segment {}",
                                                   Place(sample), other.segment));
            }
        }
    }
}

}  // namespace velkor
