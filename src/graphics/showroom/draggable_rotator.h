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
        float sensitivity = 0.0f;  ///< degrees a second for ten pixels dragged in a frame
        float dragSmooth = 0.0f;   ///< 1/s at which the spin follows the drag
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
    float DragSpeed(const Touch& touch) const;
    void RestoreRotation();

    Settings _settings;
    float _angle = 0.0f;
    float _rotationSpeed = 0.0f;
    bool _dragEnabled = true;
    Press _press = Press::None;
};

}  // namespace velkor
