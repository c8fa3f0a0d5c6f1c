#pragma once

#include <span>
#include <vector>

#include "engine/render/assets/property_block.h"
#include "engine/scene/scene_object.h"

namespace velkor {

/// One place in a stand.
class AudienceSeat : public Component {
public:
    static constexpr PropertyId ColorId = "_Color";

    /// Colours the drawable on its object, if there is one.
    void UpdateSeatParams(Color color);
};

/// Lays out seats below its object: rows along z, each higher and further along -x than the last.
class AudienceGrid : public Component {
public:
    void CreateGrid();
    /// Destroys every child.
    void ClearGrid();
    /// Row by row.
    std::span<const Ref<Transform>> Grid() const { return _gridElements; }

    int rowCount = 1;
    float rowHeight = 1.0f;  ///< m
    float rowDepth = 1.0f;   ///< m
    int meshesPerRow = 20;
    float meshWidth = 1.0f;        ///< m
    float alignmentFactor = 0.2f;  ///< seat widths by which a seat may be out of line
    // Of a person in a seat.
    Vector3 rotationOffset;
    Vector3 positionOffset;

private:
    std::vector<Ref<Transform>> _gridElements;
};

/// Gives the seats below it one colour. Of nested sectors, the outermost decides.
class AudienceSector : public Component {
public:
    void UpdateParams();

    Color seatColor = Color::White;
    float occupancy = 0.8f;  ///< share of the seats that are to be taken

protected:
    void OnStart() override { UpdateParams(); }
};

}  // namespace velkor
