#pragma once

#include "data/asset_list.h"
#include "data/economy/currency_data.h"
#include "data/store/buyable.h"

namespace velkor::Utils {

/// The part of a price that is in one kind of currency, in the price's order and before any discount.
/// Currencies that the catalogue lacks are left out.
CurrencyAmounts GetCurrencyCostByType(const IBuyable& buyable, CurrencyType type,
                                      const AssetList<CurrencyData>& currencies);

/// The first entry of that; the empty id and 0 when there is none.
std::pair<UniqueId, int> GetFirstCurrencyCostByType(const IBuyable& buyable, CurrencyType type,
                                                    const AssetList<CurrencyData>& currencies);

}  // namespace velkor::Utils
