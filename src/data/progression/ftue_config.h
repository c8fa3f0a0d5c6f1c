#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/economy/rewards.h"
#include "engine/core/ordered_map.h"

namespace velkor {

struct FTUEStepData {
    std::vector<RewardData> rewards;

    void Fields(auto& field) { field("rewards", rewards); }
};

struct FTUENavigationStepData : FTUEStepData {
    std::optional<std::vector<std::string>> states;  ///< required: the game states that wake the step

    void Fields(auto& field) {
        FTUEStepData::Fields(field);
        field("states", states);
    }
};

/// Steps by key, in one required table for each moment at which they run.
struct FTUEConfigInnerData {
    std::optional<OrderedMap<std::string, FTUEStepData>> entry;
    std::optional<OrderedMap<std::string, FTUENavigationStepData>> navigation;
    std::optional<OrderedMap<std::string, FTUEStepData>> popUp;

    void Fields(auto& field) {
        field("entry", entry);
        field("navigation", navigation);
        field("popUp", popUp);
    }
};

struct FTUEConfigData {
    static constexpr std::string_view TypeName = "FTUEConfigData";

    std::string version;
    FTUEConfigInnerData funnel;
    FTUEConfigInnerData contextual;

    void Fields(auto& field) {
        field("version", version);
        field("funnel", funnel);
        field("contextual", contextual);
    }
};

/// What it takes to make one step of the first-time-user flow.
struct FTUEStepListing {
    std::string key;  ///< the name of the step's class
    std::vector<Reward> rewards;
    std::vector<std::string> states;  ///< of a navigation step
};

/// The steps that lead a new player, in the order in which they run.
struct FTUEStepListings {
    std::vector<FTUEStepListing> entry;
    std::vector<FTUEStepListing> navigation;
    std::vector<FTUEStepListing> popUp;
};

/// Which first-time-user steps there are, what wakes them and what they pay.
class FTUEConfig {
public:
    void ReceiveData(FTUEConfigData data) { _data = std::move(data); }

    /// The funnel's steps, then the contextual ones; of a key in both, the funnel's stays.
    /// Throws std::invalid_argument when a table, or the states of a navigation step, are missing.
    FTUEStepListings ParseData() const;

private:
    FTUEConfigData _data;
};

}  // namespace velkor
