/*
 * Builds a stand as child objects in a sloping grid, and colours the seats found below a sector.
 */
#include "graphics/crowd/audience_seating.h"

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/render/scene/mesh_drawable.h"
#include "engine/scene/world.h"

namespace velkor {

void AudienceSeat::UpdateSeatParams(Color color) {
    if (auto* drawable = Owner().GetComponent<MeshDrawable>()) drawable->EditProperties().Set(ColorId, color);
}

void AudienceGrid::CreateGrid() {
    // Without this, a second call would add a new set of seats to the old ones.
    ClearGrid();
    for (int row = 0; row < rowCount; ++row) {
        for (int place = 0; place < meshesPerRow; ++place) {
            // Counted in seat widths from the middle: with 20 to a row, places run from -10 to 9,
            // before the random shift.
            const float along =
                Service<Random>().Range(-alignmentFactor, alignmentFactor) + place - meshesPerRow * 0.5f;
            SceneObject& seat = Owner().CreateChild(fmt::format("AudienceGridPosition{},{}", row, place));
            seat.GetTransform().SetLocalPosition({-rowDepth * row, rowHeight * row, meshWidth * along});
            seat.AddComponent<AudienceSeat>();
            _gridElements.emplace_back(&seat.GetTransform());
        }
    }
}

void AudienceGrid::ClearGrid() {
    // Destroying a child changes the list of children, so the loop runs over a copy, last child
    // first.
    const std::vector<SceneObject*> children(Owner().Children().rbegin(), Owner().Children().rend());
    for (SceneObject* child : children) child->DestroyNow();
    _gridElements.clear();
}

void AudienceSector::UpdateParams() {
    // The search starts at the parent, or the sector would find itself and never colour anything.
    if (Owner().Parent() && Owner().Parent()->GetComponentInParent<AudienceSector>()) return;
    for (AudienceSeat* seat : Owner().GetComponentsInChildren<AudienceSeat>())
        seat->UpdateSeatParams(seatColor);
}

}  // namespace velkor
