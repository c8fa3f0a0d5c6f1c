#pragma once

#include <memory>
#include <vector>

#include "data/economy/rewards.h"
#include "data/injection/configured_asset.h"

namespace velkor {

struct TrophyRoadRewardConfig {
    static constexpr std::string_view TypeName = "TrophyRoadRewardConfig";

    int trophies = 0;  ///< the player's total that unlocks it
    std::vector<RewardData> rewards;

    void Fields(auto& field) {
        field("trophies", trophies);
        field("rewards", rewards);
    }
};

/// One stop on the trophy road.
struct TrophyRoadRewardData : ConfiguredAsset<TrophyRoadRewardConfig> {
    /// The stop as one player sees it.
    struct Item {
        std::shared_ptr<const TrophyRoadRewardData> data;
        bool collected = false;

        UniqueId GetUniqueId() const { return data->id; }
    };

    void Fields(auto& field) { field("id", id); }
};

}  // namespace velkor
