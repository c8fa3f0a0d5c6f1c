/*
 * Turns a chest's fractional quantities into whole-number bounds, rounding down for the least and
 * up for the most. The lookups by rarity feed these bounds, and the totals add them up over the
 * rarities.
 */
#include "data/items/chest_data.h"

#include <cmath>

namespace velkor {

int ChestRewards::MinCarsQuantity() const {
    return static_cast<int>(std::floor(carsQuantity));
}

float ChestRewards::GetQuantityByRarity(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Common: return commonQuantity;
        case Rarity::Rare: return rareQuantity;
        case Rarity::Epic: return epicQuantity;
        case Rarity::Legendary: return legendaryQuantity;
        // Uncommon ends up here, so it adds 0 to both totals.
        default: return 0.0f;
    }
}

int ChestRewards::GetMinQuantityByRarity(Rarity rarity) const {
    return static_cast<int>(std::floor(GetQuantityByRarity(rarity)));
}

int ChestRewards::GetMaxQuantityByRarity(Rarity rarity) const {
    return static_cast<int>(std::ceil(GetQuantityByRarity(rarity)));
}

int ChestRewards::GetStacksByRarity(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Common: return commonStacks;
        case Rarity::Rare: return rareStacks;
        case Rarity::Epic: return epicStacks;
        case Rarity::Legendary: return legendaryStacks;
        default: return 0;
    }
}

int ChestRewards::GetMinQuantity() const {
    int total = 0;
    // Each rarity is rounded before it is added: 1.5 common and 1.5 rare give 1 + 1 = 2 here, and
    // 2 + 2 = 4 in the maximum.
    for (Rarity rarity : EnumValues<Rarity>) total += GetMinQuantityByRarity(rarity);
    return total;
}

int ChestRewards::GetMaxQuantity() const {
    int total = 0;
    for (Rarity rarity : EnumValues<Rarity>) total += GetMaxQuantityByRarity(rarity);
    return total;
}

}  // namespace velkor
