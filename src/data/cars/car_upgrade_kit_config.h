#pragma once

#include <string>

#include "data/cars/car_part_identifier.h"
#include "data/items/rarity.h"
#include "engine/math/color.h"

namespace velkor {

struct UpgradeKitData;

/// The sprites that an upgrade kit is drawn from; a name is empty where there is none.
struct CarUpgradeKitViewModel {
    std::string rarityBgColor;  ///< the background, in the colour of the kit's rarity
    std::string moduleIcon;
    std::string carCategoryIcon;
};

/// How upgrade kits look, by rarity and by module.
struct CarUpgradeKitConfig {
    OrderedMap<Rarity, Color> rarityColors;
    OrderedMap<Rarity, std::string> raritySprites;
    OrderedMap<CarPartIdentifier, std::string> moduleIcons;

    /// Leaves the category icon empty; `ConfigDatabase::GetUpgradeKitConfig` gives all three.
    CarUpgradeKitViewModel GetAssets(const UpgradeKitData& kit) const;

    /// An unknown rarity looks common.
    const std::string& GetRaritySprite(Rarity rarity) const;
    Color GetRarityColor(Rarity rarity) const;

    void Fields(auto& field) {
        field("rarityColors", rarityColors);
        field("raritySprites", raritySprites);
        field("moduleIcons", moduleIcons);
    }
};

}  // namespace velkor
