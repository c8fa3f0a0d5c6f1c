#include "track/builder/roadsides.h"

namespace velkor {
namespace {

constexpr float MaxKerbRadius = 130.0f;   // m
constexpr float MaxRunOffRadius = 90.0f;  // m
constexpr int KerbLeadSamples = 3;
constexpr int ExitKerbSamples = 8;
constexpr int ExitRunOffSamples = 6;

/// m that a wall may move in or out from one sample to the next: gentle enough to slide along.
constexpr float WallRamp = 0.3f;
constexpr int WallSmoothingPasses = 8;
/// m. A roadside has the run-off's surface where it is this much wider than the verge.
constexpr float MinRunOffWidening = 0.6f;

/// A curve in sample indices, which may run past the end of the lap.
struct Corner {
    int first = 0;
    int last = 0;
    float radius = 0.0f;
    TrackSide inside = TrackSide::Left;
};

std::vector<Corner> FindCorners(const BuiltTrack& track) {
    std::vector<Corner> corners;
    for (const TrackCurve& curve : track.centerLine->Curves()) {
        const auto [radius, angle] = GetGeometricValuesFromCurve(curve);
        const int first = curve.init->originalIndex;
        const int length = WrapIndex(curve.last->originalIndex - first, std::ssize(track.samples));
        corners.push_back({first, first + length, radius, angle > 0.0f ? TrackSide::Right : TrackSide::Left});
    }
    return corners;
}

void LayKerbs(BuiltTrack& track, TrackSide side, const Corner& corner) {
    if (corner.radius > MaxKerbRadius) return;
    // Cars clip the inside all the way round, and reach the outside as they leave.
    const bool inside = side == corner.inside;
    const int first = inside ? corner.first - KerbLeadSamples : (corner.first + corner.last) / 2;
    const int last = corner.last + (inside ? KerbLeadSamples : ExitKerbSamples);
    for (int i = first; i <= last; ++i)
        track.samples[WrapIndex(i, std::ssize(track.samples))].Side(side).hasKerb = true;
}

/// Calls `apply(width, ramp)` for every sample, with how far a wall can have moved since it left the range.
void RampFrom(std::vector<float>& widths, int first, int last, auto apply) {
    const int count = std::ssize(widths);
    for (int i = 0; i < count; ++i) {
        const bool within = WrapIndex(i - first, count) <= last - first;
        const int away = within ? 0 : std::min(WrapIndex(first - i, count), WrapIndex(i - last, count));
        apply(widths[i], away * WallRamp);
    }
}

void Smooth(std::vector<float>& widths) {
    const int count = std::ssize(widths);
    for (int pass = 0; pass < WallSmoothingPasses; ++pass) {
        const std::vector<float> rough = widths;
        for (int i = 0; i < count; ++i) {
            widths[i] =
                (rough[WrapIndex(i - 1, count)] + 2.0f * rough[i] + rough[WrapIndex(i + 1, count)]) / 4.0f;
        }
    }
}

/// From the edge of the road to the wall: wide outside slow curves, unless the inside of another is near.
std::vector<float> RoadsideWidths(const BuiltTrack& track, TrackSide side,
                                  const std::vector<Corner>& corners) {
    const float verge = track.layout.verge.width;
    const float runOff = track.layout.runOff.width;
    std::vector<float> widths(track.samples.size(), verge);
    for (const Corner& corner : corners) {
        if (corner.radius > MaxRunOffRadius || corner.inside == side) continue;
        RampFrom(widths, corner.first, corner.last + ExitRunOffSamples,
                 [&](float& width, float ramp) { width = std::max(width, runOff - ramp); });
    }
    for (const Corner& corner : corners) {
        if (corner.radius > MaxRunOffRadius || corner.inside != side) continue;
        RampFrom(widths, corner.first, corner.last,
                 [&](float& width, float ramp) { width = std::min(width, verge + ramp); });
    }
    Smooth(widths);
    return widths;
}

}  // namespace

void LayRoadsides(BuiltTrack& track) {
    const TrackLayout& layout = track.layout;
    const std::vector<Corner> corners = FindCorners(track);
    for (const TrackSide side : BothSides) {
        const std::vector<float> widths = RoadsideWidths(track, side, corners);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const bool isRunOff = widths[i] > layout.verge.width + MinRunOffWidening;
            track.samples[i].Side(side) = {.surface = isRunOff ? layout.runOff.surface : layout.verge.surface,
                                           .wallOffset = track.samples[i].halfWidth + widths[i]};
        }
        for (const Corner& corner : corners) LayKerbs(track, side, corner);
    }
}

}  // namespace velkor
