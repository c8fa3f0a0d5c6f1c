/*
 * Turns a tour number and a share of its length into a point on the map's line, or into a
 * parameter counted in waypoints. The map uses that parameter to cut the line short and rebuild
 * its mesh as a flat ribbon up to the cut. Shares are measured by length, while the parameter
 * advances by 1 for each waypoint however far apart they lie.
 */
#include "art/map/tour_map.h"

#include <algorithm>

#include "art/kit/mesh_builder.h"
#include "engine/render/scene/mesh_drawable.h"

namespace velkor {

// A segment.

TourMapTrophiesLine::TourSegment::TourSegment(std::vector<Vector3> points) : waypoints(std::move(points)) {
    for (size_t j = 0; j + 1 < waypoints.size(); ++j) {
        segmentsLength.push_back(Distance(waypoints[j], waypoints[j + 1]));
        fullLength += segmentsLength.back();
    }
}

std::optional<std::pair<size_t, float>> TourMapTrophiesLine::TourSegment::Locate(float ratio) const {
    const float target = fullLength * ratio;
    float start = 0.0f;
    for (size_t j = 0; j < segmentsLength.size(); ++j) {
        // The strict comparison passes over stretches of zero length, so the division is safe from
        // zero. With lengths 3 and 1, a ratio of 0.875 aims at 3.5 and gives stretch 1, half way
        // in.
        if (start + segmentsLength[j] > target) return std::pair{j, (target - start) / segmentsLength[j]};
        start += segmentsLength[j];
    }
    // Reached with a single waypoint, or when rounding puts the target at the very end; both
    // callers then use the last waypoint.
    return std::nullopt;
}

Vector3 TourMapTrophiesLine::TourSegment::GetPositionForRatio(float ratio) const {
    if (ratio <= 0.0f) return waypoints.front();
    if (ratio >= 1.0f) return waypoints.back();
    const auto at = Locate(ratio);
    if (!at) return waypoints.back();
    const auto [j, fraction] = *at;
    return waypoints[j] + (waypoints[j + 1] - waypoints[j]) * fraction;
}

float TourMapTrophiesLine::TourSegment::GetTForRatio(float ratio) const {
    const auto last = static_cast<float>(waypoints.size() - 1);
    if (ratio >= 1.0f) return last;
    if (ratio <= 0.0f) return 0.0f;
    const auto at = Locate(ratio);
    return at ? static_cast<float>(at->first) + at->second : last;
}

// The line.

TourMapTrophiesLine::TourMapTrophiesLine(const std::vector<std::pair<int, int>>& ranges,
                                         const std::vector<Vector3>& points) {
    // The end of a range is left out: {0, 3} copies points 0, 1 and 2. Ranges must lie within the
    // points.
    for (const auto [from, to] : ranges)
        tourSegments.emplace_back(std::vector(points.begin() + from, points.begin() + to));
}

Vector3 TourMapTrophiesLine::GetPositionForTour(int tour, float ratio) const {
    // A negative tour counts as the first. At least one segment must exist, here and in
    // `GetTForTour`.
    if (tour < static_cast<int>(tourSegments.size()))
        return tourSegments[static_cast<size_t>(std::max(tour, 0))].GetPositionForRatio(ratio);
    return tourSegments.back().GetPositionForRatio(1.0f);
}

// Adds the waypoint counts of the earlier segments. If the first has 3 waypoints, tour 0 ends at
// parameter 2 and tour 1 starts at 3. A tour past the last gives the line's end, whatever the
// ratio.
float TourMapTrophiesLine::GetTForTour(int tour, float ratio) const {
    const int count = static_cast<int>(tourSegments.size());
    const int k = std::clamp(tour, 0, count - 1);
    size_t offset = 0;
    for (int s = 0; s < k; ++s) offset += tourSegments[static_cast<size_t>(s)].waypoints.size();
    return tourSegments[static_cast<size_t>(k)].GetTForRatio(tour < count ? ratio : 1.0f) +
           static_cast<float>(offset);
}

// The map.

TourMap::TourMap(std::vector<Ref<MapElement>> tours, TourMapTrophiesLine line,
                 MeshDrawable& trophyMeshRenderer, float lineWidth)
    : _tours(std::move(tours)),
      _tourMap(std::move(line)),
      _trophyMeshRenderer(trophyMeshRenderer),
      _lineWidth(lineWidth) {}

void TourMap::SetTrophyLineToPosition(int tour, float ratio) {
    _clipDistance = _tourMap.GetTForTour(tour, ratio);
    // The line's points laid end to end, in the units of the parameter.
    std::vector<Vector3> points;
    for (const auto& segment : _tourMap.tourSegments)
        points.insert(points.end(), segment.waypoints.begin(), segment.waypoints.end());
    // A parameter of 2.25 keeps points 0 to 2 and adds one a quarter of the way to point 3. At the
    // last point there is no next one to blend toward.
    const auto whole = static_cast<size_t>(_clipDistance);
    std::vector<Vector3> shown(
        points.begin(), points.begin() + static_cast<std::ptrdiff_t>(std::min(whole + 1, points.size())));
    if (whole + 1 < points.size())
        shown.push_back(Lerp(points[whole], points[whole + 1], _clipDistance - static_cast<float>(whole)));

    MeshBuilder mesh;
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        const Vector3 along = shown[i + 1] - shown[i];
        // A whole parameter adds a point equal to the one before it, and such a stretch has no
        // direction to take a side from.
        if (along.LengthSquared() < 1e-6f) continue;
        const Vector3 side = Cross(Vector3::Up, along).Normalized() * (_lineWidth * 0.5f);
        // Both faces, so that the line shows whichever way it winds.
        mesh.Quad(shown[i] - side, shown[i] + side, shown[i + 1] + side, shown[i + 1] - side);
        mesh.Quad(shown[i + 1] - side, shown[i + 1] + side, shown[i] + side, shown[i] - side);
    }
    // Replaces the whole mesh, so the line can shrink as well as grow.
    _trophyMeshRenderer->mesh = mesh.Build();
}

}  // namespace velkor
