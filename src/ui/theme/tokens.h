#pragma once

#include "engine/math/color.h"

/// The one place that knows the game's colours, type and shapes. Lengths are canvas units: 1080 to the
/// height.
namespace velkor::theme {

namespace Colors {
inline constexpr Color Ink = Color::Hex(0x0B1220);
inline constexpr Color Panel = Color::Hex(0x16233A);
inline constexpr Color Raised = Color::Hex(0x223555);
inline constexpr Color Text = Color::Hex(0xF4F8FF);
inline constexpr Color Muted = Color::Hex(0x93A4C3);
inline constexpr Color Accent = Color::Hex(0x00C3EE);
inline constexpr Color Action = Color::Hex(0xFF9900);
inline constexpr Color Good = Color::Hex(0x3DDC84);
inline constexpr Color Danger = Color::Hex(0xFF4D5E);
inline constexpr Color SoftCurrency = Color::Hex(0xFFD23F);
inline constexpr Color HardCurrency = Color::Hex(0xC77DFF);
/// Behind what lies over the scene.
inline constexpr Color Glass = Ink.WithAlpha(0.8f);
}  // namespace Colors

namespace Gap {
inline constexpr float None = 0.0f;
inline constexpr float Tiny = 8.0f;
inline constexpr float Small = 16.0f;
inline constexpr float Medium = 24.0f;
inline constexpr float Large = 32.0f;
inline constexpr float Margin = 48.0f;
}  // namespace Gap

namespace TextSize {
inline constexpr float Hero = 96.0f;
inline constexpr float Title = 56.0f;
inline constexpr float Heading = 36.0f;
inline constexpr float Body = 28.0f;
inline constexpr float Caption = 24.0f;
}  // namespace TextSize

/// Back to front.
namespace SortLayer {
inline constexpr int Screen = 0;
inline constexpr int Bar = 100;
inline constexpr int Cover = 150;  ///< a whole screen over the bars, such as the one that connects again
inline constexpr int PopUp = 200;
inline constexpr int Tutorial = 300;
inline constexpr int Fade = 400;
inline constexpr int Loading = 500;
}  // namespace SortLayer

inline constexpr float LeanDegrees = 10.0f;
inline constexpr float PanelRadius = 16.0f;
inline constexpr float TouchSize = 88.0f;
inline constexpr float ButtonHeight = 96.0f;
/// What the top bar takes of a page, from the margin down, with the gap below it.
inline constexpr float TopBarRoom = TouchSize + Gap::Medium;

}  // namespace velkor::theme
