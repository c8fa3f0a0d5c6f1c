#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace velkor {

/// A flat strip along the ideal line whose colours tell the player where to brake.
struct BrakeRibbon {
    static constexpr float Width = 1.0f;  ///< m

    std::vector<Vector3> points;  ///< from behind the car to ahead of it, just above the road
    Gradient colors;              ///< over the ribbon's length, 0 to 1
};

/// Draws the player's brake ribbon. A client provides one as a service of its world.
class IBrakeRibbonView {
public:
    virtual ~IBrakeRibbonView() = default;

    /// Once a frame while the ribbon is on.
    virtual void Show(const BrakeRibbon& ribbon) = 0;
    virtual void Hide() = 0;
};

}  // namespace velkor
