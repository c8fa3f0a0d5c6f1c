#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace velkor {

class MeshDrawable;

/// Marks a tour's anchor on the map: its object's position.
class MapElement final : public Component {};

/// The trophies line along the map's road, one segment for each tour.
///
/// A position along the whole line is its parameter, counted in waypoints of the segments laid end to
/// end: waypoint k of segment s is the number of waypoints of the segments before s, plus k.
struct TourMapTrophiesLine {
    struct TourSegment {
        /// At least one.
        explicit TourSegment(std::vector<Vector3> waypoints);

        /// The point that lies that share of the segment's length along it, clamped to its ends.
        Vector3 GetPositionForRatio(float ratio) const;
        /// That point's parameter within the segment: a waypoint index and the fraction to the next.
        float GetTForRatio(float ratio) const;

        std::vector<Vector3> waypoints;
        std::vector<float> segmentsLength;  ///< m; entry j from waypoint j to j + 1
        float fullLength = 0.0f;            ///< m

    private:
        /// The stretch that holds the point a share of the way along, and how far into it; none past the end.
        std::optional<std::pair<size_t, float>> Locate(float ratio) const;
    };

    TourMapTrophiesLine() = default;
    /// One segment for each range of points, [x, y).
    TourMapTrophiesLine(const std::vector<std::pair<int, int>>& ranges, const std::vector<Vector3>& points);

    /// A tour past the last has the line's last point.
    Vector3 GetPositionForTour(int tour, float ratio) const;
    float GetTForTour(int tour, float ratio) const;

    std::vector<TourSegment> tourSegments;  ///< entry i for tour number i
};

/// The map's tours and its trophies line, which shows only up to the screen's car.
class TourMap final : public Component {
public:
    TourMap(std::vector<Ref<MapElement>> tours, TourMapTrophiesLine line, MeshDrawable& trophyMeshRenderer,
            float lineWidth);

    const std::vector<Ref<MapElement>>& Tours() const { return _tours; }
    const TourMapTrophiesLine& Line() const { return _tourMap; }
    Vector3 GetPositionForTour(int tour, float ratio) const {
        return _tourMap.GetPositionForTour(tour, ratio);
    }
    /// Clips the line at that point.
    void SetTrophyLineToPosition(int tour, float ratio);
    /// In line parameters.
    float ClipDistance() const { return _clipDistance; }

private:
    std::vector<Ref<MapElement>> _tours;
    TourMapTrophiesLine _tourMap;
    Ref<MeshDrawable> _trophyMeshRenderer;
    float _lineWidth;  ///< m
    float _clipDistance = 0.0f;
};

}  // namespace velkor
