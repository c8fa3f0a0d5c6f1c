#pragma once

#include <span>
#include <vector>

#include "engine/canvas/ui_component.h"
#include "engine/core/ref.h"

namespace velkor {

/// A rectangle that a screen fits around several of its own, so that one tutorial frame covers them all.
/// It floats in its parent, and moves and scales with it once fitted.
class FTUEHighlightArea final : public UIComponent {
public:
    /// The fitted rectangle.
    UIRect& GetRect() const { return *_areaRect; }
    /// Fits it around every rectangle of `_aggregateRects`, and keeps it fitted while their layout settles.
    void Setup();
    /// Fits it around these points of the world.
    void Setup(std::span<const Vector2> corners);

    std::vector<Ref<UIRect>> _aggregateRects;

protected:
    void OnCreate() override { _areaRect = &UIComponent::GetRect(); }
    void OnUpdate() override;
    void OnDisable() override { _fitting = false; }

private:
    void Fit();
    void FitAround(std::span<const Vector2> corners);

    Ref<UIRect> _areaRect;
    bool _fitting = false;  ///< to the aggregate rectangles, until the object is hidden
};

}  // namespace velkor
