#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/animation/motions.h"

/// Ready-made tweens of things on the canvas. Each dies with the component that it moves.
namespace velkor {

class Graphic;
class Label;
class Slider;
class UIGroup;
class UIRect;

// For MoveTo, Punch, Shake and Jump. Only x and y count, and for the angles only z.
VectorProperty PositionOf(UIRect& rect);
VectorProperty WorldPositionOf(UIRect& rect);
VectorProperty ShiftOf(UIRect& rect);
VectorProperty SizeOf(UIRect& rect);
VectorProperty ScaleOf(UIRect& rect);
VectorProperty LocalAnglesOf(UIRect& rect);

Tween MoveTo(UIRect& rect, Vector2 position, float seconds);
Tween ShiftTo(UIRect& rect, Vector2 shift, float seconds);
Tween ScaleTo(UIRect& rect, float scale, float seconds);
Tween RotateTo(UIRect& rect, float degrees, float seconds);
Tween FadeTo(UIGroup& group, float alpha, float seconds);
Tween FadeTo(Graphic& graphic, float alpha, float seconds);
Tween ColorTo(Graphic& graphic, Color color, float seconds);
Tween FillTo(Graphic& graphic, float amount, float seconds);
Tween SlideTo(Slider& slider, float value, float seconds);
Tween CountTo(Label& label, int64_t from, int64_t to, float seconds,
              std::function<std::string(int64_t)> format);

}  // namespace velkor
