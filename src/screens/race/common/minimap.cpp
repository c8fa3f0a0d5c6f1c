/*
 * Draws the track from above and keeps the car markers on it. CreateMinimap sizes the map for the
 * screen and hands the whole track to CreateTrackSection, which sets the _factor and _offset that
 * ToMap uses for the line and for later markers. A section has to be created before markers are
 * placed, and markers already shown stay where they are until they are set again.
 */
#include "screens/race/common/minimap.h"

#include <algorithm>

#include "engine/input/screen.h"
#include "engine/scene/world.h"
#include "race/controllers/game_controller.h"
#include "screens/race/hud_kit.h"

namespace velkor {

namespace {

constexpr float Border = 24.0f;
constexpr float ClosingGap = 12.0f;    // canvas units; ends closer than this join into a loop
constexpr float MinimumExtent = 1.0f;  // m

}  // namespace

void Minimap::CreateMinimap(std::span<const Vector3> track) {
    // From the template's size each time, so that a HUD built again does not compound it.
    _mapSize = miniMapSize * Service<Screen>().Aspect() / ReferenceAspect;
    const std::vector<Vector2> points = CreateTrackSection(track, 0, track.size());
    finishMarker->Owner().SetActive(points.size() > 1);
    if (points.size() < 2) return;
    finishMarker->SetShift(points.back());
    // Turned from the map's up axis to the direction of the last segment, which is why two points
    // are needed.
    finishMarker->SetRotation(SignedAngle(Vector2{0, 1}, points.back() - points[points.size() - 2]));
}

std::vector<Vector2> Minimap::CreateTrackSection(std::span<const Vector3> track, size_t first,
                                                 size_t length) {
    const auto section = track.subspan(first, length);
    Vector2 min{Infinity, Infinity};
    Vector2 max = -min;
    for (const Vector3& point : section) {
        min = Min(min, {point.x, point.z});
        max = Max(max, {point.x, point.z});
    }
    const Vector2 extent = max - min;
    // A single point still needs some scale.
    _factor = std::max({extent.x, extent.y, MinimumExtent}) / (_mapSize > 0.0f ? _mapSize : miniMapSize);
    // Puts the largest x and z at `origin`. With x from -300 to 700 and 5 m per unit, 700 lands on
    // origin.x and -300 lands 200 units to its left.
    _offset = -max / _factor;

    std::vector<Vector2> placed;
    placed.reserve(section.size());
    for (const Vector3& point : section) placed.push_back(ToMap(point));
    line->SetPoints(placed, placed.size() > 2 && (placed.front() - placed.back()).Length() < ClosingGap);
    return placed;
}

void Minimap::SetEnemyPos(Vector3 position, int index) {
    Place(*opponentMarkers.at(index), position);
}

void Minimap::PlayerLeft() {
    const auto hidden =
        std::ranges::find_if(opponentMarkers, [](const auto& marker) { return !marker->Owner().IsActive(); });
    // Relies on the shown markers coming first in the list: with 0 to 2 shown, 3 is the first
    // hidden one and 2 is hidden. With all shown the last one goes, and with none shown nothing
    // happens.
    if (hidden != opponentMarkers.begin()) (*std::prev(hidden))->Owner().SetActive(false);
}

void Minimap::Place(UIRect& marker, Vector3 position) const {
    marker.SetShift(ToMap(position));
    marker.Owner().SetActive(true);
}

void BuildMinimap(Minimap& minimap) {
    using namespace theme;
    const auto marker = [](Color color, float diameter) {
        return Disc(Colors::Ink, diameter + 6).Add(Disc(color, diameter)).Hidden();
    };
    // The drawing's far corner sits in the panel's, with room for its growth on screens up to 21:9.
    minimap.miniMapSize = 144.0f;
    minimap.origin = hud::MinimapSize / 2.0f - Vector2::One * Border;
    Node map = Block(Colors::Glass)
                   .Rounded(PanelRadius)
                   .Size(hud::MinimapSize.x, hud::MinimapSize.y)
                   .Add(Stroke(Colors::Text, 7).Size(1).At(Anchor::Center).Into(minimap.line))
                   .Add(Block(Colors::Good).Size(24, 6).Into(minimap.finishMarker));
    // One marker for each index below MaxCars, since SetEnemyPos looks them up with at(), which
    // throws beyond the end.
    for (int i = 0; i < AGameController::MaxCars; ++i)
        map.Add(marker(Colors::Danger, 13).Into(minimap.opponentMarkers));
    Compose(minimap, map.Add(marker(Colors::Accent, 21).Into(minimap.playerMarker)));
}

}  // namespace velkor
