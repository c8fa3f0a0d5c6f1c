#pragma once

#include <array>

#include "engine/math/vector.h"

namespace velkor {

enum class UIAxis { Horizontal, Vertical };

inline constexpr std::array BothAxes{UIAxis::Horizontal, UIAxis::Vertical};

constexpr float& Along(Vector2& v, UIAxis axis) {
    return axis == UIAxis::Horizontal ? v.x : v.y;
}
constexpr float Along(const Vector2& v, UIAxis axis) {
    return axis == UIAxis::Horizontal ? v.x : v.y;
}

/// Where something sits in the room it has. Start is left or top. Text treats Stretch as Start.
enum class Align { Start, Center, End, Stretch };

/// The share of the spare room that lies before the aligned thing.
constexpr float LeadingShare(Align align) {
    return align == Align::Center ? 0.5f : align == Align::End ? 1.0f : 0.0f;
}

/// Room kept free inside the four edges of a rectangle, in canvas units.
struct Insets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static constexpr Insets All(float each) { return {each, each, each, each}; }
    constexpr float Leading(UIAxis axis) const { return axis == UIAxis::Horizontal ? left : top; }
    constexpr float Total(UIAxis axis) const {
        return axis == UIAxis::Horizontal ? left + right : top + bottom;
    }
    bool operator==(const Insets&) const = default;
};

/// The usual anchors and pivots, as fractions of a rectangle.
namespace Anchor {
inline constexpr Vector2 TopLeft{0.0f, 1.0f};
inline constexpr Vector2 Top{0.5f, 1.0f};
inline constexpr Vector2 TopRight{1.0f, 1.0f};
inline constexpr Vector2 Left{0.0f, 0.5f};
inline constexpr Vector2 Center{0.5f, 0.5f};
inline constexpr Vector2 Right{1.0f, 0.5f};
inline constexpr Vector2 BottomLeft{0.0f, 0.0f};
inline constexpr Vector2 Bottom{0.5f, 0.0f};
inline constexpr Vector2 BottomRight{1.0f, 0.0f};
}  // namespace Anchor

}  // namespace velkor
