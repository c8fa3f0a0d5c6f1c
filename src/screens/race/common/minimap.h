#pragma once

#include <span>
#include <vector>

#include "engine/canvas/graphics/ui_line.h"

namespace velkor {

/// A drawing of the track from above, z up, with a marker for each car and one for the finish line.
class Minimap final : public UIComponent {
public:
    void CreateMinimap(std::span<const Vector3> track);
    /// Fits these points into the map, and returns them as placed. Markers follow this scale from now on.
    std::vector<Vector2> CreateTrackSection(std::span<const Vector3> track, size_t first, size_t length);
    void SetPlayerPos(Vector3 position) { Place(*playerMarker, position); }
    void SetEnemyPos(Vector3 position, int index);
    void PlayerLeft();

    Ref<UILine> line;
    Ref<UIRect> playerMarker;
    std::vector<Ref<UIRect>> opponentMarkers;
    Ref<UIRect> finishMarker;

private:
    Vector2 ToMap(Vector3 position) const { return (Vector2{position.x, position.z} - _center) * _scale; }
    void Place(UIRect& marker, Vector3 position) const;

    Vector2 _center;      ///< m
    float _scale = 0.0f;  ///< canvas units per m
};

void BuildMinimap(Minimap& minimap);

}  // namespace velkor
