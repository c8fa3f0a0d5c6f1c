/*
 * Pairs each builder of the trophy-road screens with a function that fills the built view with
 * sample data. The samples come from the built-in configuration: SampleRoad makes a whole road
 * from it, and SampleReward takes a single stop out of that road and makes it ready to collect.
 * TrophyRoadTemplates returns the pairs as a table.
 */
#include "data/config_database.h"
#include "foundation/text/localizer.h"
#include "progression/trophy_road/trophy_road_reward_view.h"
#include "progression/trophy_road/trophy_road_tip_pop_up.h"
#include "progression/trophy_road/trophy_road_view.h"
#include "screens/game/game_context.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

/// The catalogue's road for a player with 480 trophies, below a best of 560 and above the 420 of the last
/// visit, who has collected the rewards up to 250.
TrophyRoadModel SampleRoad() {
    // Only the configuration is assigned; the rewards' texts and sprites are looked up there.
    GameContext game;
    game.configDatabase = ConfigDatabase::BuiltIn();
    const ConfigDatabase& database = *game.configDatabase;
    // A stop at 200 is collected and one at 300 is ready to collect. One at 450 starts locked and
    // opens as the bar runs from 420 to 480.
    constexpr int Current = 480, Max = 560, Last = 420, Collected = 250;
    std::vector<TrophyRoadModel::RewardItem> rewards;
    bool passedNext = false;
    for (const auto& reward : database.TrophyRoadRewards()) {
        // A fresh list for each stop, since VisitAll appends and the entries are moved out below.
        TrophyRoadRewardModelList list(game);
        list.VisitAll(reward->config->rewards);
        const int threshold = reward->config->trophies;
        rewards.push_back({.Trophies = threshold,
                           .Collected = threshold <= Collected,
                           .Unlock = threshold <= Last,
                           .RewardId = reward->id,
                           .Rewards = std::move(list.Rewards),
                           .NextPrize = !passedNext && threshold > Current});
        // Updated after the push, so the first threshold above 480 gets the badge and later ones
        // do not. This relies on the rewards coming in ascending order.
        passedNext |= threshold > Current;
    }
    std::vector<TrophyRoadModel::LeagueItem> leagues;
    for (const auto& league : database.Leagues()) {
        leagues.push_back({league->config->trophies, league->icon, league->SubLeague(), league->Title(),
                           league->leagueUnlockAnimation});
    }
    return {Current, Max, Last, std::move(rewards), std::move(leagues)};
}

TrophyRoadModel::RewardItem SampleReward(RewardType type) {
    TrophyRoadModel road = SampleRoad();
    for (auto& item : road.RewardItems) {
        // Stops with several rewards are passed over, so the result suits the layouts that show
        // one.
        if (item.Rewards.size() == 1 && item.Rewards.front().Type == type) {
            // Unlocked and not collected makes the card collectable whatever its threshold. The
            // line is hidden because there is no bar below the card to reach.
            item.Collected = false;
            item.Unlock = true;
            item.NextPrize = false;
            item.ShowLineImage = false;
            return item;
        }
    }
    // Without a match the first stop is returned with its flags as the road set them; the road
    // must therefore have at least one.
    return road.RewardItems.front();
}

}  // namespace

TemplateTable TrophyRoadTemplates() {
    return {
        TemplateRow(BuildTrophyRoadView, [](TrophyRoadView& view) { view.Setup(SampleRoad()); }),
        TemplateRow(
            BuildSingleItemTrophyRoadRewardView,
            [](SingleItemTrophyRoadRewardView& view) { view.Setup(SampleReward(RewardType::Chest)); }),
        TemplateRow(BuildDoubleItemTrophyRoadRewardView,
                    [](DoubleItemTrophyRoadRewardView& view) {
                        // The pair is put together from two single stops, so the sample does not
                        // depend on the configuration having a stop with two rewards. The
                        // threshold and flags are those of the currency's stop.
                        auto item = SampleReward(RewardType::Soft);
                        item.Rewards.push_back(SampleReward(RewardType::Blueprint).Rewards.front());
                        view.Setup(item);
                    }),
        TemplateRow(
            BuildUpgradeKitTrophyRoadRewardView,
            [](UpgradeKitTrophyRoadRewardView& view) { view.Setup(SampleReward(RewardType::UpgradeKit)); }),
        TemplateRow(BuildTrophyRoadTipPopUpView,
                    [](TrophyRoadTipPopUpView& view) {
                        // The values follow the model's constructor: title, message, yes, no,
                        // reward.
                        view.Setup({LocalizedText("trophy_road.title"),
                                    LocalizedText("trophy_road.tip_message"),
                                    LocalizedText("trophy_road.collect"),
                                    LocalizedText("new_car_unlocked_prompt.check_later"),
                                    SampleReward(RewardType::Chest)});
                    }),
    };
}

}  // namespace velkor
