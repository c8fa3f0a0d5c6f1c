/*
 * Moves a player's record along as they progress: a starting kit, chests, the piggy bank, trophy
 * road rewards and tutorial steps. The ledger is passed by value, but its record is the caller's,
 * so what is written here stays after the call. A granting rule first returns a refusal if a check
 * fails, then marks the thing as used, and hands the same reward list to `ApplyRewards` and to the
 * caller in the outcome. The predicates beside them only read, and the granting rules ask them
 * too, so a screen and a claim judge alike.
 */
#include "metagame/economy/progress_rules.h"

#include <algorithm>

#include "data/cars/car_item.h"
#include "data/cars/car_part_item.h"
#include "data/config_database.h"
#include "data/progression/ftue_config.h"
#include "data/progression/trophy_road_reward_data.h"
#include "metagame/profile/piggy_bank.h"
#include "metagame/profile/player_trophies.h"

namespace velkor::ProgressRules {

bool OutOfFuelStepApplies(const CarItem& car, UniqueId activeCarId) {
    return car.Data()->id == activeCarId && car.NeedsRefuelling();
}

// Meant for a fresh record: the car and its looks are appended without a search for earlier
// entries, so a second call would list them twice.
void GrantStarter(PlayerLedger player) {
    const ConfigDatabase& catalogue = player.catalogue;
    const BackendConfig::Starter& starter = catalogue.GetBackendConfig().starter;
    ProfileRecord& profile = player.record;
    // Both currencies appear even at 0, or the game shows no balance.
    profile.wallet.currencies[catalogue.SoftCurrencyData()->id] = 0;
    profile.wallet.currencies[catalogue.HardCurrencyData()->id] = 0;
    // Assigns over the zeros above, so it has to follow them: a starter that lists 500 of the soft
    // currency and no hard currency leaves 500 and 0.
    for (const auto& [currency, amount] : starter.wallet) profile.wallet.currencies[currency] = amount;

    ProfileRecord::CarResponse car;
    car.carId = starter.car;
    // Each part of the car's, within its levels, as the game's profile writes them.
    car.parts =
        CarPartBaseData::Item(catalogue.Cars().Get(starter.car), starter.parts).GetPartsAbsoluteLevel();
    for (const auto [id, type] : {std::pair{starter.paint, CustomizationType::Paint},
                                  std::pair{starter.pattern, CustomizationType::Pattern}}) {
        // An empty id means that the starter sets no such look: the car's slot stays unset and no
        // owned look is recorded.
        if (id.IsEmpty()) continue;
        (type == CustomizationType::Paint ? car.activePaint : car.activePattern) = id;
        // Wearing a look does not make it owned: `EquipCustomization` searches this list by car
        // and look, so without the entry the player could not put the starter look back on after a
        // change.
        profile.customizations.push_back({id, starter.car, type});
    }
    // The entry is moved away here, so whatever fills `car` must come before; the active id below
    // is read from the starter instead.
    profile.cars.push_back(std::move(car));
    profile.activeCarId = starter.car;

    // Without a total the trophy road never unlocks.
    profile.playerTrophies.maxTrophies = 0;
}

ActionOutcome OpenChest(PlayerLedger player, UniqueId chestId, std::span<const RewardData> rolled) {
    auto& waiting = player.record.pendingChests;
    const auto pending = std::ranges::find(waiting, chestId);
    if (pending == waiting.end()) return ActionOutcome::NotAllowed("No such chest is waiting");
    // Erases the one entry found, not every entry of that id: with the same chest waiting twice,
    // one call leaves the other to be opened later.
    waiting.erase(pending);
    ActionOutcome opened{.granted = CastToRewards(rolled)};
    player.ApplyRewards(opened.granted);
    return opened;
}

bool PiggyBankOpens(const ProfileRecord& record, const ConfigDatabase& catalogue) {
    const auto& tiers = catalogue.GetPiggyBankData().piggyBankConfigs.data;
    const auto& bank = record.piggyBank;
    // The tests run from left to right, so the tier is known to lie within the table before the
    // last one indexes it. With three tiers, a stored tier of 3 gives false. A fill equal to the
    // minimum opens the bank: of 100 points needed, 99 is too few and 100 is enough.
    return bank && bank->tier >= 0 && static_cast<size_t>(bank->tier) < tiers.size() &&
           bank->fillPoints >= tiers[static_cast<size_t>(bank->tier)].minPointsToOpen;
}

ActionOutcome ClaimPiggyBank(PlayerLedger player, std::string_view sku) {
    const PiggyBankConfig& config = player.catalogue.GetPiggyBankData().piggyBankConfigs;
    // Works on the record's own bank, so `LevelUp` at the end needs no step to write it back.
    PiggyBank piggyBank(player.record.piggyBank);
    const auto& bank = piggyBank.Data();
    if (!bank || bank->tier < 0 || static_cast<size_t>(bank->tier) >= config.data.size())
        return ActionOutcome::NotAllowed("The player has no piggy bank");
    const auto& tier = config.data[static_cast<size_t>(bank->tier)];
    // Both ways of claiming meet here: an empty `sku` matches only a tier that has none itself, so
    // a tier sold through billing cannot be claimed as a free one, nor a free one through billing.
    if (tier.sku != sku) {
        return ActionOutcome::NotAllowed(sku.empty() ? "This tier is sold for money, through billing"
                                                     : "The piggy bank has no tier for sale under that sku");
    }
    // A stale or forged purchase may come before the fill that opens the bank.
    if (!PiggyBankOpens(player.record, player.catalogue))
        return ActionOutcome::NotAllowed("The piggy bank is not full enough");

    // Read before `LevelUp` moves the bank on, so that the pay is that of the tier just checked
    // and not of the next.
    const auto rewards = piggyBank.GetRewards(config);
    ActionOutcome claimed{.granted = {CurrencyReward{player.catalogue.SoftCurrencyData()->id, rewards.soft},
                                      CurrencyReward{player.catalogue.HardCurrencyData()->id, rewards.hard}}};
    player.ApplyRewards(claimed.granted);
    piggyBank.LevelUp(config);
    return claimed;
}

ActionOutcome MissOutPiggyBank(PlayerLedger player) {
    PiggyBank piggyBank(player.record.piggyBank);
    if (!piggyBank.HasPiggybank()) return ActionOutcome::NotAllowed("The player has no piggy bank");
    piggyBank.Reset();
    return {};
}

int TrophyRoadReach(const ProfileRecord& record, const ConfigDatabase& catalogue) {
    const auto trophies = PlayerTrophies::Reading(record.playerTrophies, catalogue);
    // The larger of the two, so losing trophies does not take back the road: a best of 1200 with
    // 900 held reaches 1200, and 1250 held against a recorded best of 1200 reaches 1250.
    return std::max(trophies.MaxPlayerTrophies(), trophies.GetPlayerTotalTrophies());
}

bool TrophyRoadRewardReached(const ProfileRecord& record, const ConfigDatabase& catalogue,
                             const TrophyRoadRewardData& reward) {
    return reward.config->trophies <= TrophyRoadReach(record, catalogue);
}

bool TrophyRoadRewardCollectable(const ProfileRecord& record, const ConfigDatabase& catalogue,
                                 const TrophyRoadRewardData& reward) {
    // Works out the reach for a single question. A caller with many rewards to test can take
    // `TrophyRoadReach` once and use the other overload.
    return TrophyRoadRewardCollectable(record, reward, TrophyRoadReach(record, catalogue));
}

bool TrophyRoadRewardCollectable(const ProfileRecord& record, const TrophyRoadRewardData& reward, int reach) {
    return std::ranges::count(record.collectedTrophyRoadRewards, reward.id) == 0 &&
           reward.config->trophies <= reach;
}

ActionOutcome CollectTrophyRoadReward(PlayerLedger player, UniqueId rewardId) {
    const auto reward = player.catalogue.TrophyRoadRewards().Get(rewardId);
    if (!reward) return ActionOutcome::Unknown("There is no such reward");
    auto& collected = player.record.collectedTrophyRoadRewards;
    if (std::ranges::count(collected, rewardId) > 0)
        return ActionOutcome::NotAllowed("The reward is collected already");
    if (!TrophyRoadRewardReached(player.record, player.catalogue, *reward))
        return ActionOutcome::NotAllowed("The reward is not reached yet");
    // Marked after the last check and before the pay: a refusal leaves the record as it was, and a
    // second call for the same id stops at the check for collected rewards.
    collected.push_back(rewardId);
    ActionOutcome granted{.granted = CastToRewards(reward->config->rewards)};
    player.ApplyRewards(granted.granted);
    return granted;
}

// An empty list and no value differ: the first is a known step that pays nothing, the second a
// step that is in none of the listings.
std::optional<std::vector<Reward>> TutorialStepRewards(const FTUEStepListings& steps,
                                                       std::string_view stepId) {
    std::optional<std::vector<Reward>> found;
    for (const auto* listing : {&steps.entry, &steps.navigation, &steps.popUp}) {
        for (const FTUEStepListing& step : *listing) {
            if (step.key != stepId) continue;
            // A later listing replaces what was found only while that is empty. A step listed
            // without rewards under `entry` and with 50 coins under `popUp` pays the 50; had
            // `entry` offered 20, those would stand.
            if (!found || found->empty()) found = step.rewards;
        }
    }
    return found;
}

ActionOutcome PayTutorialStep(PlayerLedger player, std::string_view stepId, std::span<const Reward> rewards) {
    auto& completed = player.record.ftue.completedSteps;
    // The record marks a step as it pays it: a step set up again, or told of again, pays nothing more.
    if (std::ranges::count(completed, stepId) > 0)
        return ActionOutcome::NotAllowed("The step is paid already");
    // Marked even when `rewards` is empty, so a step that pays nothing still counts as done.
    completed.emplace_back(stepId);
    ActionOutcome paid{.granted = {rewards.begin(), rewards.end()}};
    player.ApplyRewards(paid.granted);
    if (stepId == FirstRaceStep) {
        // The race goes to the car that is active at this moment, so the active car must be set
        // before this step is paid.
        auto& positions = player.record.stats.carsStats[player.record.activeCarId].racePosCount;
        // Index 0 counts first places. A car without races may have no counters yet, so one is
        // made, at zero, before it is raised.
        if (positions.empty()) positions.resize(1);
        ++positions[0];
        // The first race is counted as a win, so it starts the streak of wins as any other win does.
        ProfileRecord::WinStreak& streak = player.record.stats.winStreak;
        // The current streak rises first and is then compared: a current and best of 3 both become
        // 4, while a current of 1 under a best of 5 becomes 2 and leaves the 5.
        streak.max = std::max(streak.max, ++streak.current);
    }
    return paid;
}

}  // namespace velkor::ProgressRules
