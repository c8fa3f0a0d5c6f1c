#pragma once

#include "data/cars/car_upgrade_kit_config.h"
#include "ui/theme/theme.h"

namespace velkor {

/// An upgrade kit: its module on the colour of its rarity, with the category of car that it fits.
class CarUpgradeKitView final : public UIComponent {
public:
    void Setup(const CarUpgradeKitViewModel& kit);

    Ref<Picture> rarityBg, moduleIcon, carCategoryIcon;
};

void BuildCarUpgradeKitView(CarUpgradeKitView& view);
/// The same at 96 across, for a tile that also holds the kit's name and price.
void BuildSmallCarUpgradeKitView(CarUpgradeKitView& view);

}  // namespace velkor
