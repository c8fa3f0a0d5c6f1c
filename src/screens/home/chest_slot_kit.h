#pragma once

#include "ui/theme/theme.h"

namespace velkor::home {

/// The chest-slot widgets share a size and a look.
inline constexpr Vector2 ChestSlotSize{220.0f, 300.0f};
inline constexpr float ChestSlotPicture = 120.0f;

/// A chest's name, as long as a slot is wide.
inline theme::Node ChestSlotTitle() {
    using namespace theme;
    return Heading().FontSize(TextSize::Body).Wrapping().Centered().Width(ChestSlotSize.x - 2 * Gap::Small);
}

/// A slot's ground in one of its states: a colour over the whole slot, and what it says at its foot.
template <class... Children>
theme::Node ChestSlotGround(Color color, const Children&... says) {
    using namespace theme;
    return Layers(Block(color).Rounded(PanelRadius).Fill(),
                  Column(Gap::Tiny, says...).AlignX(Align::Center).At(Anchor::Bottom, {0.0f, Gap::Medium}));
}

}  // namespace velkor::home
