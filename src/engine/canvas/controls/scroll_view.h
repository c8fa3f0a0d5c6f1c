#pragma once

#include <optional>

#include "engine/canvas/controls/pointer_handler.h"

namespace velkor {

/// A window onto a longer child, moved by dragging, with inertia and a spring at each end, and by the wheel.
class ScrollView : public PointerHandler {
public:
    explicit ScrollView(UIAxis axis = UIAxis::Vertical) : _axis(axis) {}

    UIAxis ScrollAxis() const { return _axis; }
    UIRect* Content() const { return _content.Get(); }
    /// The child is pinned to the top left, fits its content along the axis and spans the view across it.
    void SetContent(UIRect& content);
    /// A child that shows which part is in view; it is hidden when all is.
    void SetIndicator(UIRect& indicator) { _indicator = indicator; }

    /// How far the content has moved from its left or top end, and how far it can, in canvas units.
    float Offset() const;
    float MaxOffset() const;
    void SetOffset(float offset);
    /// x is 0 at the left end and 1 at the right; y is 0 at the bottom and 1 at the top.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    /// Of the content, in canvas units a second: positive to the right and upwards.
    Vector2 Velocity() const;
    void StopMovement();
    bool IsDragging() const { return _grip.has_value(); }

    bool TakesDrag(Vector2 direction) const override;
    bool TakesWheel() const override { return IsInteractable() && MaxOffset() > 0.0f; }
    void OnDragPossible(const PointerEvent&) override { StopMovement(); }
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override { _grip.reset(); }
    void OnWheel(float notches) override;

    /// With the normalized position, once in each frame in which the content has moved.
    Event<Vector2> Scrolled;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    float PointerOffset(Vector2 position) const;
    void Coast(float seconds);
    void PlaceIndicator();

    UIAxis _axis;
    Ref<UIRect> _content;
    Ref<UIRect> _indicator;
    std::optional<float> _grip;  ///< while dragged: the offset less the pointer's
    std::optional<float> _wheelTarget;
    float _speed = 0.0f;  ///< of the offset
    float _lastOffset = 0.0f;
};

}  // namespace velkor
