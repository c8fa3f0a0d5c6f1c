/*
 * Turns a look's configured price for one car tier into something the store can sell.
 */
#include "data/cars/customization_data.h"

#include <stdexcept>

namespace velkor {

std::shared_ptr<CustomizationBuyable> CustomizationData::GenerateBuyable(UniqueId carId, int tier) const {
    BuyableInfo price;
    // A tier beyond the list makes `at` throw.
    for (const GenericCurrency& line : config->buyInfoTiers.at(tier).buyInfoCurrency) {
        // Checked first, because assigning would overwrite: 100 and then 50 of one currency would
        // cost just 50.
        if (price.currencyCost.contains(line.id)) {
            throw std::invalid_argument("The price of " + id.ToString() + " names a currency twice");
        }
        price.currencyCost[line.id] = line.amount;
    }
    return std::make_shared<CustomizationBuyable>(CarCustomizationReward{id, config->type, carId},
                                                  std::move(price));
}

}  // namespace velkor
