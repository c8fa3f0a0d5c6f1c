#include "data/economy/currency_data.h"

#include <stdexcept>

namespace velkor {

std::string CurrencyData::Title(int amount) const {
    // Only a blueprint is named as one thing; coins, gems and kits read as a kind already.
    if (amount == 1 || type != CurrencyType::Blueprint) return Title();
    return LocalizedText(titleKey + std::string(PluralSuffix));
}

void CurrencyData::ReceiveData(const CurrencyConfig& config) {
    name = config.name;
    type = config.type;
}

void UpgradeKitData::ReceiveData(const CurrencyConfig& config) {
    const auto named = ParseEnum<CarCategories>(config.category);
    if (!named) throw std::invalid_argument("Upgrade kit " + config.name + " names no car category");
    CurrencyData::ReceiveData(config);
    rarity = config.rarity;
    category = *named;
    module = config.module;
}

}  // namespace velkor
