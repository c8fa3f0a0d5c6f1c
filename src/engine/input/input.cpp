/*
 * Turns queued key, touch, text and release events into the state that readers see for one frame.
 * In the world's Input phase BeginFrame clears the last frame's changes, then applies events in
 * order until an Apply overload refuses one. That event and all behind it wait for the next frame,
 * so their order holds.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/scene/world.h"

namespace velkor {

Input::Input() : _frame(World::Current().On(Phase::Input).Subscribe([this] { BeginFrame(); })) {}

// The pointer leads into `_touches`, so do not keep it past the next BeginFrame, which erases and
// adds touches.
const Touch* Input::FindTouch(int fingerId) const {
    const auto touch = std::ranges::find(_touches, fingerId, &Touch::fingerId);
    return touch == _touches.end() ? nullptr : &*touch;
}

bool Input::IsMouseHeld() const {
    const Touch* mouse = FindTouch(MouseFinger);
    return mouse && !mouse->IsOver();
}

void Input::TapKey(Key key) {
    PressKey(key);
    ReleaseKey(key);
}

void Input::QueueTouch(int fingerId, Vector2 position, TouchPhase phase) {
    _queue.emplace_back(Touch{.fingerId = fingerId, .position = position, .phase = phase});
}

void Input::BeginFrame() {
    _pressed = _released = _typed = {};
    _text.clear();
    _wheel = std::exchange(_queuedWheel, 0.0f);
    // Must come before the queue is applied, so that a finger that ended last frame can begin
    // again under the same id.
    std::erase_if(_touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }

    auto next = _queue.begin();
    while (next != _queue.end() && std::visit([this](const auto& event) { return Apply(event); }, *next))
        ++next;
    _queue.erase(_queue.begin(), next);
}

bool Input::Apply(const KeyEvent& event) {
    const std::size_t key = Index(event.key);
    // One change per key and frame: after TapKey the press shows in one frame and the release in
    // the next.
    if (_pressed[key] || _released[key]) return false;
    // A repeated down event finds the key held, so it counts as typed but not as pressed.
    _pressed[key] = event.down && !_held[key];
    _released[key] = !event.down && _held[key];
    _typed[key] = _typed[key] || event.down;
    _held[key] = event.down;
    return true;
}

bool Input::Apply(const Touch& event) {
    const auto touch = std::ranges::find(_touches, event.fingerId, &Touch::fingerId);
    if (touch == _touches.end()) {
        // Other phases of an unknown finger add no touch, but can still move the mouse below.
        if (event.phase == TouchPhase::Began) _touches.push_back(event);
    } else {
        if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
        // Several moves may land in one frame, so their distances add up.
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        touch->phase = event.IsOver() ? event.phase : TouchPhase::Moved;
    }
    if (event.fingerId == MouseFinger) _mousePosition = event.position;
    return true;
}

bool Input::Apply(const std::string& text) {
    _text += text;
    return true;
}

bool Input::Apply(const ReleaseEvent&) {
    _released |= std::exchange(_held, {});
    for (Touch& touch : _touches) {
        if (!touch.IsOver()) touch.phase = TouchPhase::Canceled;
    }
    return true;
}

}  // namespace velkor
