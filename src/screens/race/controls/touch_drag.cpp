/*
 * Keeps a list of the fingers that went down on the scene, and turns their touches into movement,
 * taps and pressure events. A touch enters the list only in its Began phase, so one that was
 * refused or cleared stays out until it is lifted and put down again. A change of focus or pause,
 * or disabling the component, empties the list without raising a tap.
 */
#include "screens/race/controls/touch_drag.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/input/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor {

namespace {

constexpr float TapTolerance = 3.0f;  // pixels
constexpr float TapSeconds = 0.2f;
constexpr float FirstMove = 2.0f;  // pixels; a screen reports a finger's first move late, and so too long

/// Inches per pixel.
float DragMod() {
    const float dpi = Service<Screen>().dpi;
    // A density outside the range counts as 160 dpi, at which 80 pixels make half an inch.
    return 1.0f / (dpi > 0.0f && dpi < 1000.0f ? dpi : 160.0f);
}

bool InsideRects(std::span<const Ref<UIRect>> rects, Vector2 position) {
    return std::ranges::any_of(
        rects, [&](const Ref<UIRect>& rect) { return rect->IsLive() && rect->ContainsWorldPoint(position); });
}

bool IsOverControl(Vector2 position) {
    return Service<Canvas>().TopmostAt(position) != nullptr;
}

}  // namespace

bool TouchDrag::HasFingerIn(const UIRect& area) const {
    const Rect bounds = area.WorldBounds();
    return std::ranges::any_of(_fingers, [&](const Finger& finger) {
        // Clamping leaves a point unchanged only if it already lies within the bounds.
        return Max(bounds.Min(), Min(finger.lastPosition, bounds.Max())) == finger.lastPosition;
    });
}

void TouchDrag::OnCreate() {
    _subscriptions += World::Current().FocusChanged.Subscribe([this](bool) { ClearFingers(); });
    _subscriptions += World::Current().PauseChanged.Subscribe([this](bool) { ClearFingers(); });
}

void TouchDrag::OnUpdate() {
    _accumulatedInputDelta = {};
    for (const Touch& touch : Service<Input>().Touches()) {
        const auto finger = std::ranges::find(_fingers, touch.fingerId, &Finger::trackId);
        if (finger == _fingers.end()) {
            if (touch.phase == TouchPhase::Began) Begin(touch);
        } else if (touch.IsOver()) {
            // Copied because the erase destroys the entry. The lifting touch's own position is not
            // used, so a tap is judged by the last position that Begin or Move stored.
            const Finger lifted = *finger;
            _fingers.erase(finger);
            CheckTap(lifted);
        } else {
            Move(*finger, touch);
        }
    }
}

void TouchDrag::Begin(const Touch& touch) {
    const bool ignored = InsideRects(ignoreRects, touch.position);
    if (ignored || IsOverControl(touch.position) || (!multiTouch && IsTracking())) return;
    _fingers.push_back({.trackId = touch.fingerId,
                        .lastPosition = touch.position,
                        .startPosition = touch.position,
                        .startTime = Time::Now()});
    CheckPressure(touch);
}

void TouchDrag::Move(Finger& finger, const Touch& touch) {
    Vector2 delta = touch.position - finger.lastPosition;
    // The sum takes the whole delta, before the first move is cut for inputDelta.
    _accumulatedInputDelta += delta * DragMod();
    // The exchange marks the finger as moved, so this happens once: a first delta of (30, 40)
    // pixels becomes (1.2, 1.6), of length 2. A zero delta does not use it up.
    if (delta != Vector2{} && !std::exchange(finger.hasMoved, true)) delta = delta.Normalized() * FirstMove;
    if (touch.phase == TouchPhase::Moved && finger.startedMovingTime == 0.0)
        finger.startedMovingTime = Time::Now();
    finger.inputDelta = delta * DragMod();
    finger.lastPosition = touch.position;
    CheckPressure(touch);
}

// Runs on Begin and on every Move, so a finger that keeps pressing hard raises the event again and
// again.
void TouchDrag::CheckPressure(const Touch& touch) {
    if (touch.pressure > minimumPressureToFire && !IsOverControl(touch.position)) PressureHappened();
}

void TouchDrag::CheckTap(Finger finger) {
    // Only the two end points are compared, so a quick move out and back still counts as a tap.
    const bool isTap = (finger.lastPosition - finger.startPosition).Length() < TapTolerance &&
                       Time::Now() - finger.startTime < TapSeconds;
    if (isTap && !IsOverControl(finger.lastPosition)) TapHappened(finger.lastPosition);
}

}  // namespace velkor
