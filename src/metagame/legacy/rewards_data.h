#pragma once

#include <memory>
#include <vector>

#include "data/items/item_data.h"
#include "engine/core/ordered_map.h"

namespace velkor::legacy {

/// Amounts of currencies, granted to the currencies' own tallies.
struct RewardsData {
    class Info {
    public:
        using Currency = std::shared_ptr<CurrencyItemData>;

        struct Reward {
            Currency currency;
            int amount = 0;
        };

        Info() = default;
        /// Of two entries for one currency, the later counts.
        explicit Info(std::vector<Reward> rewards);

        /// What it was made from; empty for a sum or a product.
        const std::vector<Reward>& Rewards() const { return _rewards; }

        /// Throws `std::out_of_range` for a currency that it lacks.
        int Get(const Currency& currency) const { return _rewardMap.at(currency); }
        void Set(const Currency& currency, int amount) { _rewardMap[currency] = amount; }

        /// Truncates toward zero.
        Info Multiply(float factor) const;
        Info Add(const Info& other) const;
        Info operator*(float factor) const { return Multiply(factor); }
        Info operator+(const Info& other) const { return Add(other); }

        void Apply() const;

    private:
        std::vector<Reward> _rewards;
        OrderedMap<Currency, int> _rewardMap;
    };

    Info reward;
};

}  // namespace velkor::legacy
