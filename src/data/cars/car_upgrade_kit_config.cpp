/*
 * Looks up the sprites and colours of upgrade kits in maps keyed by rarity and by module.
 * GetAssets leaves a name empty when its key is missing, while the two rarity getters turn to the
 * entry for Common.
 */
#include "data/cars/car_upgrade_kit_config.h"

#include "data/economy/currency_data.h"

namespace velkor {

CarUpgradeKitViewModel CarUpgradeKitConfig::GetAssets(const UpgradeKitData& kit) const {
    CarUpgradeKitViewModel sprites;
    if (raritySprites.contains(kit.rarity)) sprites.rarityBgColor = raritySprites.at(kit.rarity);
    if (moduleIcons.contains(kit.module)) sprites.moduleIcon = moduleIcons.at(kit.module);
    return sprites;
}

const std::string& CarUpgradeKitConfig::GetRaritySprite(Rarity rarity) const {
    // The fallback itself must exist: without an entry for Common, `at` throws std::out_of_range.
    return raritySprites.at(raritySprites.contains(rarity) ? rarity : Rarity::Common);
}

Color CarUpgradeKitConfig::GetRarityColor(Rarity rarity) const {
    return rarityColors.at(rarityColors.contains(rarity) ? rarity : Rarity::Common);
}

}  // namespace velkor
