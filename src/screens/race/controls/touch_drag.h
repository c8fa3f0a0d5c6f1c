#pragma once

#include <span>
#include <vector>

#include "engine/canvas/ui_component.h"
#include "engine/input/input.h"

namespace velkor {

/// Follows the fingers that came down on the scene rather than on a control. The mouse is a finger too.
class TouchDrag final : public UIComponent {
public:
    struct Finger {
        int trackId = 0;
        Vector2 lastPosition;  ///< pixels
        Vector2 startPosition;
        Vector2 inputDelta;              ///< inches moved in the last frame
        double startTime = 0.0;          ///< s
        double startedMovingTime = 0.0;  ///< s; 0 until it first moves
        bool hasMoved = false;
    };

    /// In the order they came down.
    std::span<const Finger> Fingers() const { return _fingers; }
    bool IsTracking() const { return !_fingers.empty(); }
    /// The edges count as inside.
    bool HasFingerIn(const UIRect& area) const;
    /// Inches that all the fingers together moved in this frame.
    Vector2 AccumulatedInputDelta() const { return _accumulatedInputDelta; }
    void ClearFingers() { _fingers.clear(); }

    RunOrder Order() const override { return RunOrder::First; }

    Event<Vector2> TapHappened;
    Event<> PressureHappened;
    std::vector<Ref<UIRect>> ignoreRects;
    bool multiTouch = true;
    float minimumPressureToFire = 5.0f;

private:
    void OnCreate() override;
    void OnDisable() override { ClearFingers(); }
    void OnUpdate() override;
    void Begin(const Touch& touch);
    void Move(Finger& finger, const Touch& touch);
    void CheckPressure(const Touch& touch);
    void CheckTap(Finger finger);

    std::vector<Finger> _fingers;
    Vector2 _accumulatedInputDelta;
    Subscriptions _subscriptions;
};

}  // namespace velkor
