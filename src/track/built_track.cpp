/*
 * Answers questions about a finished track from its ring of samples: the surface at a lateral
 * offset, the pose at any distance, and the stretches where a roadside has some property. Indices
 * and distances wrap, so the start line is no special place.
 */
#include "track/built_track.h"

namespace velkor {
namespace {

std::vector<TrackSpan> SpansWhere(const BuiltTrack& track, auto holds) {
    const int count = std::ssize(track.samples);
    std::vector<TrackSpan> spans;
    // A run starts where the sample before it fails, so one that crosses the start line stays
    // whole: with 100 samples, a match on 98, 99, 0 and 1 gives first 98, count 4.
    for (int first = 0; first < count; ++first) {
        if (!holds(track.Sample(first)) || holds(track.Sample(first - 1))) continue;
        TrackSpan& span = spans.emplace_back(TrackSpan{first});
        while (holds(track.Sample(first + span.count))) ++span.count;
    }
    // When every sample matches, no run has a beginning, so the full lap is added here.
    if (spans.empty() && holds(track.Sample(0))) spans.push_back({0, count});
    return spans;
}

}  // namespace

TrackSurface TrackSample::SurfaceAt(float lateral) const {
    const float offRoad = std::abs(lateral) - halfWidth;
    if (offRoad <= 0.0f) return TrackSurface::Tarmac;
    const Roadside& side = Side(lateral < 0.0f ? TrackSide::Left : TrackSide::Right);
    return side.hasKerb && offRoad <= BuiltTrack::KerbWidth ? TrackSurface::Kerb : side.surface;
}

TrackPose BuiltTrack::PoseAt(float distance, float lateral) const {
    // On a 1000 m lap with 500 samples, distance 999 gives place 499.5, half way between the last
    // sample and the first.
    const float place = Repeat(distance, length) / length * samples.size();
    const int index = FloorToInt(place);
    const float t = place - index;
    const TrackSample& from = Sample(index);
    const TrackSample& to = Sample(WrapIndex(index, std::ssize(samples)) + 1);
    return {Lerp(from.PointAt(lateral), to.PointAt(lateral), t),
            Quaternion::LookRotation(Lerp(from.forward, to.forward, t), Lerp(from.up, to.up, t))};
}

std::vector<TrackSpan> BuiltTrack::KerbSpans(TrackSide side) const {
    return SpansWhere(*this, [side](const TrackSample& sample) { return sample.Side(side).hasKerb; });
}

std::vector<TrackSpan> BuiltTrack::SurfaceSpans(TrackSide side, TrackSurface surface) const {
    return SpansWhere(*this, [=](const TrackSample& sample) { return sample.Side(side).surface == surface; });
}

}  // namespace velkor
