#pragma once

#include <vector>

#include "data/economy/rewards.h"
#include "engine/core/date_time.h"

namespace velkor {

/// An offer that the server has granted to the player. Whether it is still on sale is the economy's to tell
/// (`PurchaseRules::IsOnSale`).
struct PlayerOffer {
    UniqueId offerId;
    DateTime startsAt;
    std::vector<RewardData> rewards;

    bool operator==(const PlayerOffer&) const = default;

    void Fields(auto& field) {
        field("OfferId", offerId);
        field("StartsAt", startsAt);
        field("Rewards", rewards);
    }
};

}  // namespace velkor
