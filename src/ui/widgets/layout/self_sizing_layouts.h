#pragma once

#include "engine/canvas/layout/grid_layout.h"
#include "engine/canvas/layout/linear_layout.h"

namespace velkor {

/// A grid that works out its cells from its own size.
class BetterGridLayout final : public GridLayout {
public:
    struct Constraints {
        int rows = 1;  ///< with `columns`, for a flexible grid; a fixed count takes the place of either
        int columns = 1;
        float aspectRatio = 1.0f;  ///< with a fixed count: the free side of a cell over the shared-out one
    };

    explicit BetterGridLayout(Constraints constraints) : _constraints(constraints) {}

private:
    void OnStart() override;
    void CalculateCellSize();
    /// Shares the height out among the rows, at least one.
    void DoExpandHeight();
    /// Shares the width out among the columns, at least one.
    void DoExpandWidth();
    float ShareOut(UIAxis axis, int cells) const;

    Constraints _constraints;
    Subscription _resized;
};

/// A row that pads its ends so that its first and last elements can stand in the middle of a viewport.
class AutoPaddingHorizontalLayout final : public LinearLayout {
public:
    AutoPaddingHorizontalLayout(UIRect& viewPort, float spacing)
        : LinearLayout(Flow::Row, spacing), _viewPort(viewPort) {}

    /// Works out the padding now; it also does so by itself in every frame.
    void Initialize();

    bool centralizeFirstChild = true;
    bool centralizeLastChild = true;

private:
    void OnUpdate() override { Initialize(); }

    Ref<UIRect> _viewPort;
};

}  // namespace velkor
