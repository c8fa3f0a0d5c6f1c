/*
 * Picks from an article's price the entries in one type of currency, by looking up each currency
 * id in the catalogue.
 */
#include "data/store/prices.h"

namespace velkor::Utils {

CurrencyAmounts GetCurrencyCostByType(const IBuyable& buyable, CurrencyType type,
                                      const AssetList<CurrencyData>& currencies) {
    CurrencyAmounts cost;
    for (const auto& [id, amount] : buyable.BuyInfo().currencyCost) {
        const auto currency = currencies.Get(id);
        if (currency && currency->type == type) cost[id] = amount;
    }
    return cost;
}

std::pair<UniqueId, int> GetFirstCurrencyCostByType(const IBuyable& buyable, CurrencyType type,
                                                    const AssetList<CurrencyData>& currencies) {
    const CurrencyAmounts cost = GetCurrencyCostByType(buyable, type, currencies);
    // For a price of 5 in one matching currency and 80 in a second, the result is the first id
    // with 5.
    return cost.empty() ? std::pair(UniqueId::Empty, 0) : cost.front();
}

}  // namespace velkor::Utils
