#pragma once

#include "engine/animation/tween.h"
#include "engine/canvas/ui_component.h"

/// The small movements of the kit. All of them ignore the time scale.
namespace velkor::theme {

/// Fades in from an offset and a scale each time its object appears.
class Entrance final : public UIComponent {
public:
    static constexpr float Seconds = 0.2f;

    Entrance(Vector2 from, float scale, float delay) : _from(from), _scale(scale), _delay(delay) {}

    /// For a view that was on the previous screen too.
    void Skip() { _tween.Complete(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { _tween.Kill(); }

private:
    void Show(float progress);

    Vector2 _from;
    float _scale;
    float _delay;
    Tween _tween;
};

/// Swells and sinks, to draw the eye.
class Pulse final : public UIComponent {
protected:
    void OnUpdate() override;
    void OnDisable() override { GetRect().SetScale(1.0f); }
};

/// Turns clockwise.
class Spin final : public UIComponent {
public:
    explicit Spin(float degreesPerSecond) : _speed(degreesPerSecond) {}

protected:
    void OnUpdate() override;

private:
    float _speed;
};

/// Makes the button beside it give a little under the finger.
class PressSpring final : public UIComponent {
protected:
    void OnCreate() override;
    void OnDisable() override { _tween.Complete(); }

private:
    Tween _tween;
    bool _isPressed = false;
};

/// Puts its object in front of its siblings whenever it is switched on, so that the newest popup is on top.
class RaiseOnShow final : public UIComponent {
protected:
    void OnHierarchyChanged() override;

private:
    bool _wasShown = true;
};

}  // namespace velkor::theme
