#pragma once

#include <string>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "data/economy/rewards.h"
#include "foundation/unique_id.h"

namespace velkor {

class GameContext;

/// What the trophy road shows: the player's totals, one item per reward and one per league, each list in
/// ascending order of trophies.
struct TrophyRoadModel {
    struct RewardItem {
        /// One thing that a reward gives, as its card shows it. Sprites are sprite names.
        struct Reward {
            int Amount = 0;
            std::string Title;
            std::string Icon;
            std::string CategoryIcon;  ///< an upgrade kit's car category
            std::string Color;         ///< an upgrade kit's rarity background
            RewardType Type = RewardType::NoPrize;
            CarPartIdentifier PartIdentifier = CarPartIdentifier::master;  ///< an upgrade kit's module
        };

        int Trophies = 0;
        bool Collected = false;
        bool Unlock = false;  ///< shown unlocked from the start, with no animation
        UniqueId RewardId;
        std::vector<Reward> Rewards;  ///< in the configuration's order
        bool NextPrize = false;
        bool JustCollected = false;  ///< collected on the last visit: its animation plays once more
        bool ShowLineImage = true;
    };

    struct LeagueItem {
        int Trophies = 0;
        std::string Icon;
        std::string SubLeague;
        std::string Title;
        std::string LeagueAnimation;  ///< a template's name; empty for none
    };

    TrophyRoadModel() = default;
    TrophyRoadModel(int currentTrophies, int maxTrophies, int lastTimeTrophies,
                    std::vector<RewardItem> rewardItems, std::vector<LeagueItem> leagueItems)
        : CurrentTrophies(currentTrophies),
          MaxTrophies(maxTrophies),
          LastTimeTrophies(lastTimeTrophies),
          RewardItems(std::move(rewardItems)),
          LeagueItems(std::move(leagueItems)) {}

    int CurrentTrophies = 0;
    int MaxTrophies = 0;       ///< the highest total ever recorded
    int LastTimeTrophies = 0;  ///< the total at the previous opening
    std::vector<RewardItem> RewardItems;
    std::vector<LeagueItem> LeagueItems;
};

/// Visits the rewards of a trophy-road stop and collects how each is shown. The road shows currencies,
/// blueprints, upgrade kits and chests; any other kind, or an id that the catalogue lacks, throws.
class TrophyRoadRewardModelList {
public:
    using Reward = TrophyRoadModel::RewardItem::Reward;

    explicit TrophyRoadRewardModelList(const GameContext& gameContext) : _gameContext(gameContext) {}

    void Visit(const CurrencyReward& reward);
    void Visit(const BlueprintReward& reward);
    void Visit(const UpgradeKitReward& reward);
    void Visit(const EloReward& reward);
    void Visit(const CarReward& reward);
    void Visit(const CarUpgradeReward& reward);
    void Visit(const ChestReward& reward);
    void Visit(const FuelReward& reward);
    void Visit(const CarCustomizationReward& reward);

    void operator()(const auto& reward) { Visit(reward); }

    /// Each record that gives a reward; a record of no kind is left out.
    void VisitAll(const std::vector<RewardData>& records);

    std::vector<Reward> Rewards;

private:
    const GameContext& _gameContext;
};

}  // namespace velkor
