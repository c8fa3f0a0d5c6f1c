#pragma once

#include "data/items/rarity.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/core/ordered_map.h"
#include "engine/math/color.h"

namespace velkor {

/// A colour for each rarity, as a template gives them.
using RarityColorsDictionary = OrderedMap<Rarity, Color>;

/// A strip in the colour of an item's rarity. The colours are the template's.
class RewardRarityBar final : public UIComponent {
public:
    /// A rarity that the map lacks leaves the strip clear: all four channels 0.
    void Setup(Rarity rarity) {
        const auto found = colorsMap.find(rarity);
        image->SetColor(found == colorsMap.end() ? Color{0.0f, 0.0f, 0.0f, 0.0f} : found->second);
    }

    Ref<Graphic> image;
    RarityColorsDictionary colorsMap;
};

}  // namespace velkor
