#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/canvas/controls/scroll_view.h"

namespace velkor {

/// A carousel: a row that glides to the element that was tapped, or that a drag has left nearest the middle.
class SnapScroll final : public ScrollView {
public:
    /// Enlarges the first child of the element nearest the middle.
    struct GfxScaler {
        float threshHold = 300.0f;  ///< canvas units from the middle, at which an element is smallest
        float bigScale = 1.0f;
        float smallScale = 0.8f;

        float ScaleAt(float distance) const;
        /// The curve of `ScaleAt` without its end at `threshHold`.
        float ExponentialyInterpolate(float distance) const;
    };

    SnapScroll() : ScrollView(UIAxis::Horizontal) {}

    int SelectedElement() const { return _selectedElement; }
    /// An index that is out of range goes to the start and leaves the selection alone.
    void SnapToTarget(int index, bool instant);

    void OnDragPossible(const PointerEvent& event) override;
    void OnDragImpossible(const PointerEvent&) override { _canSnap = true; }
    void OnDragEnd(const PointerEvent& event) override;
    void OnWheel(float notches) override;

    Event<int, int> SelectedElementChanged;  ///< the old index, then the new
    float snapSpeed = 10.0f;                 ///< 1/s
    float minVelocityToSnap = 500.0f;        ///< units/s
    std::optional<GfxScaler> scaler;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    std::vector<float> GetChildNormalizedPositions() const;
    /// Also selects the element; an index out of range gives 0 and selects nothing.
    float GetElementPositionAtIndex(int index);
    /// The earlier of two as near.
    int GetClosestChild(std::span<const float> positions) const;
    float GetClosestElementPosition();
    int GetOffsetBasedOnVelocity(float closestPosition) const;
    void Select(int index);
    void UpdateGfxScale();

    int _selectedElement = 0;
    float _snapTarget = 0.0f;  ///< normalized
    bool _canSnap = false;
    bool _shouldSnapToClosest = false;
    Subscriptions _taps;
};

}  // namespace velkor
