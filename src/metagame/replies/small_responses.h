#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/injection/config_loader.h"
#include "metagame/profile/daily_deals.h"
#include "metagame/profile/player_offer.h"

namespace velkor {

/// The content hash of each configuration file.
struct HashResponse {
    ConfigHashes hashes;

    void Fields(auto& field) { field("Hashes", hashes); }
};

struct DailyDealsResponse {
    std::string code;
    std::string msg;
    DailyDeals deals;

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Deals", deals);
    }
};

struct GetOffersResponse {
    std::string code;
    std::string msg;
    std::vector<PlayerOffer> offers;

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Offers", offers);
    }
};

/// The backend's answer to billing's word of a paid order: when it granted the player's last order, by its
/// own clock, and whether it had granted this order at an earlier word of it.
struct BillingReportResponse {
    std::optional<DateTime> lastOrderCreatedAt;
    bool grantedBefore = false;

    void Fields(auto& field) {
        field("LastOrderCreatedAt", lastOrderCreatedAt);
        field("GrantedBefore", grantedBefore);
    }
};

struct GetMatchRewardsResponse {
    std::string code;
    std::string msg;
    std::vector<RewardData> rewards;

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Rewards", rewards);
    }
};

}  // namespace velkor
