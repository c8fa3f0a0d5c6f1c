/*
 * Works out discounted prices and renders discounts and prices as text; a price pairs each
 * currency amount with the one discount they all share.
 */
#include "data/store/buyable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text_format.h"
#include "engine/io/json_mapping.h"

namespace velkor {

int SimpleDiscount::Apply(int cost) const {
    // The reduction is rounded down, so 25% off 10 takes 2 and leaves 8. A fraction above 1 ends
    // at zero, not below.
    const double off = std::floor(value * static_cast<float>(cost));
    return static_cast<int>(std::max(0.0, cost - off));
}

std::string SimpleDiscount::Format() const {
    return FormatValue(value * 100.0f, "0") + "%";
}

std::string SimpleDiscount::ToString() const {
    return FormatText("[SimpleDiscount: Value={0}]", value);
}

OrderedMap<UniqueId, DiscountableCurrency> BuyableInfo::GetDiscountableCost() const {
    OrderedMap<UniqueId, DiscountableCurrency> cost;
    for (const auto& [id, amount] : currencyCost) cost[id] = {amount, discount};
    return cost;
}

std::string BuyableInfo::ToString() const {
    // The text shows the amounts after the discount, not the raw cost.
    CurrencyAmounts due;
    for (const auto& [id, cost] : GetDiscountableCost()) due[id] = cost.Value();
    return FormatText("BuyableInfo [CurrencyCost={0}, IapId={1}, DeliveryTime={2}, FreeIap={3}]",
                      ToJsonText(due), productSku, DeliveryTime(), isFree ? FormatValue(*isFree) : "");
}

}  // namespace velkor
