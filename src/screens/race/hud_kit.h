#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/input/key.h"
#include "ui/theme/theme.h"

namespace velkor {

class Graphic;

/// What the parts of the race HUD share, on top of the theme kit.
namespace hud {

// Where the pieces that several views must keep clear of lie, in canvas units inside the margins.
inline constexpr Vector2 MinimapSize{256.0f, 216.0f};
/// The racers' list at the top left.
inline constexpr float StandingsWidth = 352.0f;
inline constexpr float BottomRowHeight = 128.0f;
/// Where the buttons below the minimap end: the top middle stays free for the start lights.
inline constexpr float RightColumnHeight = MinimapSize.y + 2.0f * (theme::TouchSize + theme::Gap::Small);

/// Lets a text stand on the scene without a plate: it gets a hard, dark shadow.
theme::Node Shadowed(theme::Node text);
/// A small icon button on dark glass, named after its icon.
theme::Node GlassButton(std::string icon);
/// The picture of a key of the keyboard.
theme::Node KeyCap(theme::Node face);
/// Lets a key press the button, whenever a click could.
theme::Node WithShortcut(theme::Node button, Key key);

inline constexpr float FadeSeconds = 1.0f;
/// Fades a graphic out, and then switches it off.
Routine FadeAway(Ref<Graphic> graphic);

}  // namespace hud

}  // namespace velkor
