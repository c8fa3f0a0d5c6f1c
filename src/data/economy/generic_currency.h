#pragma once

#include <vector>

#include "foundation/unique_id.h"

namespace velkor {

/// An amount of one currency: a balance, or a line of a price.
struct GenericCurrency {
    UniqueId id;
    int amount = 0;

    bool operator==(const GenericCurrency&) const = default;

    void Fields(auto& field) {
        field("id", id);
        field("amount", amount);
    }
};

/// A price for one tier of car.
struct BuyInfoTier {
    std::vector<GenericCurrency> buyInfoCurrency;

    void Fields(auto& field) { field("buyInfoCurrency", buyInfoCurrency); }
};

}  // namespace velkor
