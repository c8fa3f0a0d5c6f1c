/*
 * Connects the getters and setters of canvas components to tweens. Planar presents a pair of
 * Vector2 accessors as a Vector3 property, and Animate makes a tween from a getter, a setter and
 * an end value. Their closures hold the component by reference, so they must not run after it is
 * gone; its address is handed over with them as the tween's owner.
 */
#include "engine/canvas/ui_motions.h"

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_group.h"

namespace velkor {
namespace {

// Reads z as zero and drops it on writing.
VectorProperty Planar(UIRect& rect, Vector2 (UIRect::*get)() const, void (UIRect::*set)(Vector2)) {
    return {&rect, [&rect, get] { return Vector3{(rect.*get)().x, (rect.*get)().y, 0.0f}; },
            [&rect, set](Vector3 value) { (rect.*set)({value.x, value.y}); }};
}

// T is deduced from the getter, the setter and the end value, which must agree exactly: a getter
// that returns a reference does not compile here.
template <class Owner, class T>
Tween Animate(Owner& owner, T (Owner::*get)() const, void (Owner::*set)(T), T end, float seconds) {
    return Tween::To(
        &owner, [&owner, get] { return (owner.*get)(); }, [&owner, set](T value) { (owner.*set)(value); },
        end, seconds);
}

}  // namespace

VectorProperty PositionOf(UIRect& rect) {
    return Planar(rect, &UIRect::Position, &UIRect::SetPosition);
}

// Writes the same stored position as PositionOf, so tweens of both on one rectangle would
// overwrite each other.
VectorProperty WorldPositionOf(UIRect& rect) {
    return Planar(rect, &UIRect::WorldPosition, &UIRect::SetWorldPosition);
}

// The shift is added on top of the position. A layout that places the rectangle rewrites the
// position but not the shift, so this can move its children.
VectorProperty ShiftOf(UIRect& rect) {
    return Planar(rect, &UIRect::Shift, &UIRect::SetShift);
}

// Setting a size turns off fitting to the content on both axes.
VectorProperty SizeOf(UIRect& rect) {
    return Planar(rect, &UIRect::Size, &UIRect::SetSize);
}

VectorProperty ScaleOf(UIRect& rect) {
    return Planar(rect, &UIRect::Scale, &UIRect::SetScale);
}

VectorProperty LocalAnglesOf(UIRect& rect) {
    return {&rect, [&rect] { return Vector3{0.0f, 0.0f, rect.Rotation()}; },
            [&rect](Vector3 angles) { rect.SetRotation(angles.z); }};
}

Tween MoveTo(UIRect& rect, Vector2 position, float seconds) {
    return Animate(rect, &UIRect::Position, &UIRect::SetPosition, position, seconds);
}

Tween ShiftTo(UIRect& rect, Vector2 shift, float seconds) {
    return Animate(rect, &UIRect::Shift, &UIRect::SetShift, shift, seconds);
}

Tween ScaleTo(UIRect& rect, float scale, float seconds) {
    // Goes through the Vector3 property, which applies one factor to x and y and drops the zero.
    return MoveTo(ScaleOf(rect), {scale, scale, 0.0f}, seconds);
}

Tween RotateTo(UIRect& rect, float degrees, float seconds) {
    return Animate(rect, &UIRect::Rotation, &UIRect::SetRotation, degrees, seconds);
}

Tween FadeTo(UIGroup& group, float alpha, float seconds) {
    // The setter clamps to 0 to 1, so an end beyond that range stops at the limit.
    return Animate(group, &UIGroup::Alpha, &UIGroup::SetAlpha, alpha, seconds);
}

Tween FadeTo(Graphic& graphic, float alpha, float seconds) {
    return Animate(graphic, &Graphic::Alpha, &Graphic::SetAlpha, alpha, seconds);
}

Tween ColorTo(Graphic& graphic, Color color, float seconds) {
    return Animate(graphic, &Graphic::GetColor, &Graphic::SetColor, color, seconds);
}

Tween FillTo(Graphic& graphic, float amount, float seconds) {
    return Animate(graphic, &Graphic::FillAmount, &Graphic::SetFillAmount, amount, seconds);
}

Tween SlideTo(Slider& slider, float value, float seconds) {
    return Animate(slider, &Slider::Value, &Slider::SetValue, value, seconds);
}

Tween CountTo(Label& label, int64_t from, int64_t to, float seconds,
              std::function<std::string(int64_t)> format) {
    // Shows the first number at once instead of at the first step, and must use format before it
    // is moved into the closure.
    label.SetText(format(from));
    return Tween::Over(&label, seconds, [&label, from, to, format = std::move(format)](float t) {
        // Rounds halves away from zero: from 10 to 20 at t = 0.25 the step of 2.5 becomes 3 and
        // shows 13. Steps that give the same text cost no reshaping, because SetText returns
        // early.
        label.SetText(format(from + std::llround(static_cast<double>(to - from) * t)));
    });
}

}  // namespace velkor
