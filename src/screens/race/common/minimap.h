#pragma once

#include <span>
#include <vector>

#include "engine/canvas/graphics/ui_line.h"

namespace velkor {

/// A drawing of the track from above, z up, with a marker for each car and one for the finish line. The far
/// corner of the drawing, where the track reaches furthest along x and z, lies at `origin`, and the drawing
/// extends from there to the left and down.
class Minimap final : public UIComponent {
public:
    /// The templates are drawn for a screen of this aspect; a wider one gets a larger map.
    static constexpr float ReferenceAspect = 1920.0f / 1080.0f;

    void CreateMinimap(std::span<const Vector3> track);
    /// Fits these points into the map, and returns them as placed. Markers follow this scale from now on.
    std::vector<Vector2> CreateTrackSection(std::span<const Vector3> track, size_t first, size_t length);
    void SetPlayerPos(Vector3 position) { Place(*playerMarker, position); }
    void SetEnemyPos(Vector3 position, int index);
    void PlayerLeft();

    /// Canvas units: the longer side of the drawing on a screen of the reference aspect.
    float miniMapSize = 160.0f;
    /// Canvas units from the map's centre.
    Vector2 origin;

    Ref<UILine> line;
    Ref<UIRect> playerMarker;
    std::vector<Ref<UIRect>> opponentMarkers;
    Ref<UIRect> finishMarker;

private:
    Vector2 ToMap(Vector3 position) const {
        return origin + Vector2{position.x, position.z} / _factor + _offset;
    }
    void Place(UIRect& marker, Vector3 position) const;

    float _mapSize = 0.0f;  ///< canvas units, after the aspect correction
    float _factor = 1.0f;   ///< m per canvas unit
    Vector2 _offset;        ///< canvas units
};

void BuildMinimap(Minimap& minimap);

}  // namespace velkor
