#pragma once

#include <optional>
#include <vector>

#include "data/economy/generic_currency.h"
#include "data/economy/rewards.h"
#include "engine/core/date_time.h"

namespace velkor {

/// The store's deals of the day.
struct DailyDeals {
    /// A deal without a price is free.
    struct DailyDeal {
        std::vector<GenericCurrency> buyInfoCurrency;
        RewardData rewards;
        int availableAmount = 0;
        UniqueId id;

        bool operator==(const DailyDeal&) const = default;

        void Fields(auto& field) {
            field("BuyInfoCurrency", buyInfoCurrency);
            field("Rewards", rewards);
            field("AvailableAmount", availableAmount);
            field("Id", id);
        }
    };

    std::vector<DailyDeal> deals;
    std::optional<DateTime> refreshAt;

    /// Whether a free deal is still to be had.
    bool ShouldShowAlertOnBottomBar() const;

    /// Also true when the server gave no time.
    bool NeedsRefreshing() const;

    bool operator==(const DailyDeals&) const = default;

    void Fields(auto& field) {
        field("Deals", deals);
        field("RefreshAt", refreshAt);
    }
};

}  // namespace velkor
