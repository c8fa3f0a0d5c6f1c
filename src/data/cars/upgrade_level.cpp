/*
 * Prices an upgrade entry and says what buying it grants.
 */
#include "data/cars/upgrade_level.h"

namespace velkor {

const BuyableInfo& UpgradeLevel::BuyInfo() const {
    if (!_buyInfo) {
        // Built on the first call and then kept, so buyInfoCurrency must be final by then.
        _buyInfo = BuyableInfo{};
        for (const GenericCurrency& price : buyInfoCurrency) {
            if (price.amount > 0) _buyInfo->currencyCost[price.id] = price.amount;
        }
    }
    return *_buyInfo;
}

std::vector<Reward> UpgradeLevel::Rewards() const {
    // The master part's level 0 is the car itself.
    if (part == CarPartIdentifier::master && level == 0) return {CarReward{carId}};
    return {CarUpgradeReward{carId, part, id}};
}

}  // namespace velkor
