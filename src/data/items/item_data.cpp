/*
 * Keeps an asset's own tally at zero or above, and leaves it marked as owned once the tally has
 * risen above zero.
 */
#include "data/items/item_data.h"

#include <algorithm>
#include <utility>

namespace velkor {

void ItemData::SetAmount(int amount) {
    amount = std::max(amount, 0);
    if (amount == _amount) return;
    const int previous = std::exchange(_amount, amount);
    _owned = _owned || amount > 0;
    OnAmountChanged(amount, previous);
}

int ItemData::Excess(int amount) const {
    // The tally is never negative, so this subtraction cannot overflow, as adding the two amounts
    // could.
    const int room = MaxQuantity - _amount;
    return amount > room ? amount - room : 0;
}

}  // namespace velkor
