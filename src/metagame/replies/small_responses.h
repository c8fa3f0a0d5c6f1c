#pragma once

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
