#include "metagame/economy/progress_rules.h"

#include "data/config_database.h"
#include "data/progression/ftue_config.h"
#include "metagame/profile/private_profile.h"

namespace velkor::ProgressRules {

ActionOutcome OpenChest(PrivateProfile& profile, UniqueId chestId, std::span<const RewardData> rolled) {
    const auto pending = std::ranges::find(profile.pendingChests, chestId);
    if (pending == profile.pendingChests.end()) return ActionOutcome::NotAllowed("No such chest is waiting");
    profile.pendingChests.erase(pending);
    ActionOutcome opened{.granted = CastToRewards(rolled)};
    profile.ApplyRewards(opened.granted);
    return opened;
}

ActionOutcome ClaimPiggyBank(PrivateProfile& profile, const ConfigDatabase& catalogue, std::string_view sku) {
    const PiggyBankConfig& config = catalogue.GetPiggyBankData().piggyBankConfigs;
    const auto& bank = profile.piggyBank.piggyBankData;
    if (!bank || bank->tier < 0 || static_cast<size_t>(bank->tier) >= config.data.size())
        return ActionOutcome::NotAllowed("The player has no piggy bank");
    const auto& tier = config.data[static_cast<size_t>(bank->tier)];
    if (tier.sku != sku) {
        return ActionOutcome::NotAllowed(sku.empty() ? "This tier is sold for money, through billing"
                                                     : "The piggy bank has no tier for sale under that sku");
    }
    // A stale or forged purchase may come before the fill that opens the bank.
    if (bank->fill < tier.minPointsToOpen)
        return ActionOutcome::NotAllowed("The piggy bank is not full enough");

    const auto rewards = profile.piggyBank.GetRewards(config);
    ActionOutcome claimed{.granted = {CurrencyReward{catalogue.SoftCurrencyData()->id, rewards.soft},
                                      CurrencyReward{catalogue.HardCurrencyData()->id, rewards.hard}}};
    profile.ApplyRewards(claimed.granted);
    profile.piggyBank.LevelUp(config);
    return claimed;
}

ActionOutcome MissOutPiggyBank(PrivateProfile& profile) {
    if (!profile.piggyBank.HasPiggybank()) return ActionOutcome::NotAllowed("The player has no piggy bank");
    profile.piggyBank.Reset();
    return {};
}

ActionOutcome CollectTrophyRoadReward(PrivateProfile& profile, UniqueId rewardId) {
    auto found = profile.trophyRoadRewardItems.find(rewardId);
    if (found == profile.trophyRoadRewardItems.end())
        return ActionOutcome::Unknown("There is no such reward");
    auto& item = found.value();
    if (item.collected) return ActionOutcome::NotAllowed("The reward is collected already");
    if (item.data->config->trophies > profile.playerTrophies.MaxPlayerTrophies())
        return ActionOutcome::NotAllowed("The reward is not reached yet");
    item.collected = true;
    ActionOutcome collected{.granted = CastToRewards(item.data->config->rewards)};
    profile.ApplyRewards(collected.granted);
    return collected;
}

std::optional<std::vector<Reward>> TutorialStepRewards(const FTUEStepListings& steps,
                                                       std::string_view stepId) {
    std::optional<std::vector<Reward>> found;
    for (const auto* listing : {&steps.entry, &steps.navigation, &steps.popUp}) {
        for (const FTUEStepListing& step : *listing) {
            if (step.key != stepId) continue;
            if (!found || found->empty()) found = step.rewards;
        }
    }
    return found;
}

ActionOutcome PayTutorialStep(PrivateProfile& profile, std::string_view stepId,
                              std::span<const Reward> rewards) {
    ActionOutcome paid{.granted = {rewards.begin(), rewards.end()}};
    profile.ApplyRewards(paid.granted);
    if (stepId == FirstRaceStep) {
        auto& positions = profile.carsStats[profile.activeCarId].racePosCount;
        if (positions.empty()) positions.resize(1);
        ++positions[0];
    }
    return paid;
}

void GiveUpRace(PrivateProfile& profile, const ConfigDatabase& catalogue) {
    profile.matchRewards.SetRewards({}, catalogue.GetGameData().Mode(GameMode::Versus).maxPlayers);
}

}  // namespace velkor::ProgressRules
