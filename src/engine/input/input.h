#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace velkor {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen, or the mouse while its left button is down. Pixels count from the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 delta;  ///< since the last frame
    TouchPhase phase = TouchPhase::Began;
    float pressure = 1.0f;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// A joystick axis. The stick runs from -1 to 1 (right and up), the triggers from 0 to 1.
enum class Axis { Horizontal, Vertical, LeftTrigger, RightTrigger, Count };

/// What the player's hands are doing in this frame: `Service<Input>()`.
///
/// The window, or a test, feeds it at any time; readers see the result from the next frame on. A press
/// and its release never share a frame, so no tap is too quick to be seen.
class Input {
public:
    static constexpr int MouseFinger = 0;

    Input();

    bool IsHeld(Key key) const { return _held[Index(key)]; }
    bool WasPressed(Key key) const { return _pressed[Index(key)]; }
    bool WasReleased(Key key) const { return _released[Index(key)]; }
    /// Pressed, or repeated by the keyboard while held, as text editing wants it.
    bool WasTyped(Key key) const { return _typed[Index(key)]; }
    /// The UTF-8 text entered in this frame.
    const std::string& TypedText() const { return _text; }

    /// Oldest first. A touch that has ended is listed for one last frame.
    std::span<const Touch> Touches() const { return _touches; }
    const Touch* FindTouch(int fingerId) const;
    Vector2 MousePosition() const { return _mousePosition; }
    bool IsMouseHeld() const;
    /// Notches turned in this frame; away from the player is positive.
    float Wheel() const { return _wheel; }

    float GetAxis(Axis axis) const { return _axes[static_cast<std::size_t>(axis)]; }
    /// The accelerometer, in g; x grows as the device leans right. A joystick's stick stands in for it.
    Vector3 Tilt() const { return _tilt; }
    /// Whether anything can tilt: an accelerometer, or a joystick that stands in for one.
    bool HasTilt() const { return _tiltDevices > 0; }

    void PressKey(Key key) { _queue.emplace_back(KeyEvent{key, true}); }
    void ReleaseKey(Key key) { _queue.emplace_back(KeyEvent{key, false}); }
    void TapKey(Key key);
    void Type(std::string text) { _queue.emplace_back(std::move(text)); }
    void BeginTouch(int fingerId, Vector2 position) { QueueTouch(fingerId, position, TouchPhase::Began); }
    /// For `MouseFinger` this also moves the pointer while no button is down.
    void MoveTouch(int fingerId, Vector2 position) { QueueTouch(fingerId, position, TouchPhase::Moved); }
    void EndTouch(int fingerId, Vector2 position) { QueueTouch(fingerId, position, TouchPhase::Ended); }
    void Scroll(float notches) { _queuedWheel += notches; }
    void SetAxis(Axis axis, float value) { _axes[static_cast<std::size_t>(axis)] = value; }
    void SetTilt(Vector3 tilt) { _tilt = tilt; }
    void AddTiltDevice() { ++_tiltDevices; }
    void RemoveTiltDevice() { _tiltDevices = std::max(_tiltDevices - 1, 0); }
    /// Lets go of every key and cancels every touch, as when the window loses the focus.
    void ReleaseAll() { _queue.emplace_back(ReleaseEvent{}); }

private:
    struct KeyEvent {
        Key key;
        bool down;
    };
    struct ReleaseEvent {};
    using QueuedEvent = std::variant<KeyEvent, Touch, std::string, ReleaseEvent>;
    using Keys = std::bitset<static_cast<std::size_t>(Key::Count)>;

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    void QueueTouch(int fingerId, Vector2 position, TouchPhase phase);
    void BeginFrame();
    // Each gives false when the event would hide an earlier one of this frame and must wait for the next.
    bool Apply(const KeyEvent& event);
    bool Apply(const Touch& event);
    bool Apply(const std::string& text);
    bool Apply(const ReleaseEvent& event);

    std::vector<QueuedEvent> _queue;
    Keys _held, _pressed, _released, _typed;
    std::string _text;
    std::vector<Touch> _touches;
    Vector2 _mousePosition;
    float _wheel = 0.0f;
    float _queuedWheel = 0.0f;
    std::array<float, static_cast<std::size_t>(Axis::Count)> _axes{};
    Vector3 _tilt;
    int _tiltDevices = 0;
    Subscription _frame;
};

}  // namespace velkor
