#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/economy/generic_currency.h"
#include "data/economy/rewards.h"
#include "engine/core/ordered_map.h"
#include "foundation/unique_id.h"

namespace velkor {

/// What the metagame server decides on its own: a new player's start, the deals of the day and the offers.
/// Only the server reads it.
struct BackendConfig {
    static constexpr std::string_view TypeName = "BackendConfig";

    struct Starter {
        UniqueId car;
        PartLevels parts;
        UniqueId paint;
        UniqueId pattern;
        OrderedMap<UniqueId, int> wallet;  ///< by currency id
        UniqueId flag;
        UniqueId profileImage;

        void Fields(auto& field) {
            field("car", car);
            field("parts", parts);
            field("paint", paint);
            field("pattern", pattern);
            field("wallet", wallet);
            field("flag", flag);
            field("profileImage", profileImage);
        }
    };

    /// One deal that a day can offer.
    struct DealOption {
        UniqueId id;
        std::vector<GenericCurrency> price;  ///< empty for a free deal
        RewardData reward;
        int amount = 1;  ///< how often it can be bought until the next renewal

        void Fields(auto& field) {
            field("id", id);
            field("price", price);
            field("reward", reward);
            field("amount", amount);
        }
    };

    struct DailyDealsConfig {
        int renewHours = 24;
        int dealsPerDay = 3;
        std::vector<DealOption> pool;

        void Fields(auto& field) {
            field("renewHours", renewHours);
            field("dealsPerDay", dealsPerDay);
            field("pool", pool);
        }
    };

    /// An offer granted to every player from a time on, until its duration has passed.
    struct ScheduledOffer {
        UniqueId offer;
        int startsAfterHours = 0;  ///< from the player's first launch

        void Fields(auto& field) {
            field("offer", offer);
            field("startsAfterHours", startsAfterHours);
        }
    };

    Starter starter;
    /// A new player is called one of these with a number after it.
    std::vector<std::string> playerNames;
    int recentMatches = 10;  ///< how many races a profile remembers
    DailyDealsConfig dailyDeals;
    std::vector<ScheduledOffer> offers;

    void Fields(auto& field) {
        field("starter", starter);
        field("playerNames", playerNames);
        field("recentMatches", recentMatches);
        field("dailyDeals", dailyDeals);
        field("offers", offers);
    }
};

struct BackendData {
    BackendConfig config;

    void ReceiveData(BackendConfig data) { config = std::move(data); }
};

}  // namespace velkor
