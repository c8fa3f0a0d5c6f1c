/*
 * Turns the mouse and the touches of a frame into calls on pointer handlers. Route updates hover
 * and wheel first, then takes each finger through Begin, Move and End, with a Press kept from one
 * frame to the next. A Press remembers what was hit, what takes the press and what is being
 * dragged, which may be three different rectangles.
 */
#include "engine/canvas/controls/pointer_router.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace velkor {
namespace {

constexpr float DragThreshold = 14.0f;  // canvas units

PointerHandler* LiveHandler(Component& component) {
    return component.IsLive() ? dynamic_cast<PointerHandler*>(&component) : nullptr;
}

/// The rectangle, or its nearest ancestor, that has a handler which `takes` the event.
UIRect* Bubble(UIRect* rect, const auto& takes) {
    for (; rect; rect = rect->ParentRect()) {
        for (const auto& component : rect->Owner().Components()) {
            const PointerHandler* handler = LiveHandler(*component);
            if (handler && takes(*handler)) return rect;
        }
    }
    return nullptr;
}

UIRect* PressTarget(UIRect* hit) {
    return Bubble(hit, [](const PointerHandler& handler) { return handler.TakesPresses(); });
}

/// A handler may hide or destroy its own object, or throw.
template <class... Params>
void Send(const Ref<UIRect>& target, void (PointerHandler::*hook)(Params...), const auto&... args) {
    // The target and the component list are looked up afresh in each round, since the handler just
    // called may have changed either.
    for (size_t i = 0; target && i < target->Owner().Components().size(); ++i) {
        if (PointerHandler* handler = LiveHandler(*target->Owner().Components()[i])) {
            Log::Guard("In a pointer handler", [&] { (handler->*hook)(args...); });
        }
    }
}

void SendUpwards(Ref<UIRect> target, void (PointerHandler::*hook)(const PointerEvent&),
                 const PointerEvent& event) {
    while (target) {
        // The parent is fetched before the call, because afterwards the target may be gone.
        const Ref<UIRect> parent = target->ParentRect();
        Send(std::exchange(target, parent), hook, event);
    }
}

}  // namespace

void PointerRouter::Route(const Input& input) {
    Hover(input.MousePosition(), input.Wheel());
    for (const Touch& touch : input.Touches()) {
        const auto press =
            std::ranges::find(_presses, touch.fingerId, [](const Press& p) { return p.event.finger; });
        if (press == _presses.end()) {
            // A finger without a press is ignored unless it has just come down.
            if (touch.phase == TouchPhase::Began) Begin(touch.fingerId, touch.position);
            continue;
        }
        // Moves before the test for the end, so the last position still counts for the drag and
        // the click.
        Move(*press, touch.position);
        if (!touch.IsOver()) continue;
        // End works on a copy, so the press has already left the list when its handlers run.
        const Press ended = *press;
        _presses.erase(press);
        // A touch that is over in any phase but Ended gives no click.
        End(ended, touch.phase == TouchPhase::Ended);
    }
}

bool PointerRouter::Click(UIRect& target, const PointerEvent& event) {
    UIRect* taker = PressTarget(&target);
    Send(taker, &PointerHandler::OnPointerClick, event);
    return taker != nullptr;
}

void PointerRouter::Begin(int finger, Vector2 position) {
    UIRect* hit = _canvas.TopmostAt(position);
    const Press& press = _presses.emplace_back(Press{{finger, position, position}, hit, PressTarget(hit)});
    _canvas.Pressed.Raise(hit);
    SendUpwards(press.hit, &PointerHandler::OnDragPossible, press.event);
    Send(press.pressed, &PointerHandler::OnPointerDown, press.event);
}

void PointerRouter::Move(Press& press, Vector2 position) {
    // The exchange returns the old position while storing the new one: from x 100 to 103, the
    // delta is 3.
    press.event.delta = position - std::exchange(press.event.position, position);
    const Vector2 travel = position - press.event.pressPosition;
    // Travel is measured from where the press began, and the question is asked again on each move
    // until a handler takes the drag. At 0.75 pixels per unit the threshold is 10.5 pixels.
    if (!press.dragged && travel.Length() > DragThreshold * _canvas.PixelsPerUnit()) {
        press.dragged =
            Bubble(press.hit.Get(), [&](const PointerHandler& handler) { return handler.TakesDrag(travel); });
        Send(press.dragged, &PointerHandler::OnDragBegin, press.event);
        // When another rectangle takes the drag, the pressed one gets its release now and is
        // forgotten, so End does not send a second one.
        if (press.dragged && press.dragged != press.pressed) {
            Send(std::exchange(press.pressed, nullptr), &PointerHandler::OnPointerUp, press.event);
        }
    }
    // The move that begins a drag is also its first OnDrag, with the delta of that move alone.
    if (press.event.delta != Vector2::Zero) Send(press.dragged, &PointerHandler::OnDrag, press.event);
}

void PointerRouter::End(const Press& press, bool mayClick) {
    // Decided before any handler runs, as a release may hide or move what lies under the pointer.
    // The finger must lift over the target it pressed: sliding off a button and letting go does
    // not click it.
    const bool clicks =
        mayClick && !press.dragged && press.pressed == PressTarget(_canvas.TopmostAt(press.event.position));
    Send(press.pressed, &PointerHandler::OnPointerUp, press.event);
    Send(press.dragged, &PointerHandler::OnDragEnd, press.event);
    SendUpwards(press.hit, &PointerHandler::OnDragImpossible, press.event);
    if (clicks) Send(press.pressed, &PointerHandler::OnPointerClick, press.event);
}

void PointerRouter::Hover(Vector2 position, float wheel) {
    const Ref<UIRect> hit = _canvas.TopmostAt(position);
    const Ref<UIRect> hovered = PressTarget(hit.Get());
    // Compares the rectangles that take presses, not the ones hit, so moving from a button to a
    // label inside it causes no exit or enter, unless the label takes presses itself.
    if (hovered != _hovered) {
        Send(std::exchange(_hovered, hovered), &PointerHandler::OnPointerExit);
        Send(hovered, &PointerHandler::OnPointerEnter);
    }
    if (wheel == 0.0f) return;
    // Searches from the hit again, since what takes the wheel need not be what takes presses.
    Send(Bubble(hit.Get(), [](const PointerHandler& handler) { return handler.TakesWheel(); }),
         &PointerHandler::OnWheel, wheel);
}

}  // namespace velkor
