#include "data/economy/currency_data.h"

#include <stdexcept>

namespace velkor {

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
