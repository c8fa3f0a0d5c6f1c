#pragma once

#include <optional>
#include <vector>

#include "art/world/scenery_theme.h"
#include "engine/render/assets/mesh.h"
#include "track/built_track.h"

namespace velkor {

/// The land about a track: level with it at the walls, rolling further out and ringed by hills or the sea.
class Landscape {
public:
    static constexpr float SeaLevel = -2.2f;  ///< m

    /// How a place lies to the track.
    struct Approach {
        float clearance = Infinity;  ///< m beyond the nearest wall; negative on the track
        Vector3 nearest;             ///< on the centre line
    };

    Landscape(const BuiltTrack& track, const SceneryTheme& theme);

    Approach ApproachFrom(Vector2 place) const;
    /// Of the drawn surface, which under the track lies a little below it.
    float HeightAt(Vector2 place) const;
    Color ColorAt(Vector2 place) const;
    /// None for the water's edge, where nothing should stand.
    std::optional<Habitat> HabitatAt(Vector2 place) const;
    /// The way to the open sea; zero without one.
    Vector2 Seaward() const { return _seaward; }

    /// In tiles, to be culled.
    std::vector<MeshPtr> BuildLand() const;
    MeshPtr BuildSea() const;

private:
    float ShapeHeight(Vector2 place) const;
    float TrackLevel(Vector2 place) const;
    Vector3 Corner(int column, int row) const;
    void AddFacet(Geometry& geometry, Vector3 a, Vector3 b, Vector3 c) const;

    const BuiltTrack& _track;
    const SceneryTheme& _theme;
    Vector2 _center;
    Vector2 _seaward;
    std::vector<float> _columns;  ///< x of each grid line, closer together near the track
    std::vector<float> _rows;     ///< z
    std::vector<float> _heights;
};

}  // namespace velkor
