#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace velkor {

struct Touch;

/// A turntable that the player spins by dragging anywhere but on the interface.
class DraggableRotator final : public Component {
public:
    /// For a part of the interface through which the turntable may be dragged.
    static constexpr const char* DontIgnoreDragTag = "DontIgnoreDrag";

    enum class DragDirection { Horizontal, Vertical };

    struct Settings {
        /// Degrees a second for a drag of ten pixels in each sixtieth of a second, at any frame rate.
        float sensitivity = 0.0f;
        float dragSmooth = 0.0f;  ///< 1/s at which the spin eases towards the drag's
        Vector3 rotationAxis = Vector3::Up;
        DragDirection dragDirection = DragDirection::Horizontal;
        float resetAngleIntensity = 0.0f;  ///< 1/s², of the spring towards the target angle; 0 is none
        float resetAngleDamp = 0.0f;       ///< 1/s
        float targetAngle = 0.0f;          ///< degrees
        float initialAngle = 0.0f;         ///< degrees
        float resetSpeedIntensity = 0.0f;  ///< 1/s at which it returns to the target speed
        float targetSpeed = 0.0f;          ///< degrees a second
    };

    explicit DraggableRotator(const Settings& settings) : _settings(settings) {}

    /// Also stops a `ClipPlayer` on its object from turning it.
    void EnableDrag();
    void DisableDrag() { _dragEnabled = false; }

    float Angle() const { return _angle; }

private:
    /// Where the current press began.
    enum class Press { None, OnScene, OnInterface };

    void OnEnable() override;
    void OnUpdate() override;
    Routine DelayEnable();
    bool IgnoreDrag(Vector2 position);
    float DragSpeed(const Touch& touch, float seconds) const;
    /// Left to itself: back towards the target speed and angle, and still once a spring has brought it
    /// there.
    void RestoreRotation(float seconds);
    /// Moves the spin on by `seconds`, easing towards the given speed at `rate` (1/s) and, when
    /// `restoring`, towards the target speed and angle as well. Exact for the spin, so the same drag
    /// turns the same whatever the frame rate.
    void Advance(float seconds, float speed, float rate, bool restoring);

    Settings _settings;
    float _angle = 0.0f;
    float _rotationSpeed = 0.0f;
    bool _dragEnabled = true;
    Press _press = Press::None;
};

}  // namespace velkor
