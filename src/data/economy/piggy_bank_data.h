/*
 * Holds the piggy bank's settings as one record per tier, with the points needed, the rewards and
 * the store product. Loading goes through PiggyBankConfig, which ReceiveData then stores whole.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkor {

struct PiggyBankConfig {
    static constexpr std::string_view TypeName = "PiggyBankConfig";

    struct DataConfig {
        int tier = 0;
        int pointsPerTrophies = 0;
        int minPointsToOpen = 0;
        int maxPoints = 0;
        int buyTimerWhenFullInHours = 0;
        int softReward = 0;
        int hardReward = 0;
        std::string sku;

        void Fields(auto& field) {
            field("tier", tier);
            field("pointsPerTrophies", pointsPerTrophies);
            field("minPointsToOpen", minPointsToOpen);
            field("maxPoints", maxPoints);
            field("buyTimerWhenFullInHours", buyTimerWhenFullInHours);
            field("softReward", softReward);
            field("hardReward", hardReward);
            field("sku", sku);
        }
    };

    // The position in the list and the record's own `tier` are separate values; nothing here sorts
    // the list or compares the two.
    std::vector<DataConfig> data;  ///< by the player's piggy-bank tier

    void Fields(auto& field) { field("data", data); }
};

/// The tiers of the piggy bank, which trophies fill and a purchase breaks open.
struct PiggyBankData {
    PiggyBankConfig piggyBankConfigs;

    // Replaces all tiers at once, so references into the previous list end here.
    void ReceiveData(PiggyBankConfig data) { piggyBankConfigs = std::move(data); }
};

}  // namespace velkor
