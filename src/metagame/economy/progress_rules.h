#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "metagame/economy/action_outcome.h"
#include "metagame/economy/player_ledger.h"

namespace velkor {

class CarItem;
struct FTUEStepListings;
struct RewardData;
struct TrophyRoadRewardData;

/// The rules of what the player is given as they go, over their record and the catalogue: chests, the piggy
/// bank, the trophy road, the tutorial and a race given up. The game applies them to its copy of the record,
/// and the backend to the stored one, so both agree. Each checks everything before it changes anything.
namespace ProgressRules {

/// The tutorial's race is counted when its step is done, since it never reaches the server.
inline constexpr std::string_view FirstRaceStep = "FirstRaceStep";
/// Its reward covers the refill that it teaches (`PurchaseRules::Refuel`).
inline constexpr std::string_view OutOfFuelStep = "OutOfFuelStep";

/// Whether the out-of-fuel step applies to `car`: the active car, with its tank empty. The step shows by it,
/// the backend takes it as done by it, and its reward pays the refill that it teaches by it.
bool OutOfFuelStepApplies(const CarItem& car, UniqueId activeCarId);

/// What a new player starts with, by the configuration's starter: its wallet beside both currencies at
/// none, its car with its parts and looks, made the active car, and a trophy total for the trophy road to
/// count from. The catalogue must hold the car.
void GrantStarter(PlayerLedger player);

/// Takes one pending chest of that id and grants what it `rolled`: the server rolls it (`RollChest`) and
/// tells the game the roll, so the two grant the same.
ActionOutcome OpenChest(PlayerLedger player, UniqueId chestId, std::span<const RewardData> rolled);

/// Whether the piggy bank's fill has reached what opens its tier: a claim's one condition beside the tier's
/// price. The store and the home screen show the bank as ready to break by it.
bool PiggyBankOpens(const ProfileRecord& record, const ConfigDatabase& catalogue);

/// Pays the piggy bank's tier and opens the next, once its fill allows: the free tier when `sku` is empty,
/// or the tier for sale under that billing product.
ActionOutcome ClaimPiggyBank(PlayerLedger player, std::string_view sku);

/// Empties the piggy bank, keeping its tier.
ActionOutcome MissOutPiggyBank(PlayerLedger player);

/// How far the player's trophies reach along the trophy road: their best, or what they hold if that is more.
int TrophyRoadReach(const ProfileRecord& record, const ConfigDatabase& catalogue);
/// Whether the player's trophies have reached a reward of the trophy road, collected or not.
bool TrophyRoadRewardReached(const ProfileRecord& record, const ConfigDatabase& catalogue,
                             const TrophyRoadRewardData& reward);
/// Reached and not collected yet: what `CollectTrophyRoadReward` grants.
bool TrophyRoadRewardCollectable(const ProfileRecord& record, const ConfigDatabase& catalogue,
                                 const TrophyRoadRewardData& reward);
/// Not collected, and within `reach`, as a screen shows the road as it stood before a gain it has still to
/// count up.
bool TrophyRoadRewardCollectable(const ProfileRecord& record, const TrophyRoadRewardData& reward, int reach);

/// Grants a reward of the trophy road that the player's best trophies have reached, once.
ActionOutcome CollectTrophyRoadReward(PlayerLedger player, UniqueId rewardId);

/// The rewards of a step of the tutorial, from the first of its listings that has any; none for a step that
/// no listing has.
std::optional<std::vector<Reward>> TutorialStepRewards(const FTUEStepListings& steps,
                                                       std::string_view stepId);

/// Whether a step of the tutorial may be paid now, by what the record shows: the entry steps one after the
/// other in the configuration's order, and each other step once the record keeps the trace of what it
/// teaches. A step that leaves no trace (the intro, a look at the social pages) may always be. `raceDue`
/// tells of a race that the player was matched into and that is not over yet, which the first online race's
/// step counts: the game is done with it as the race ends, and its report reaches the backend later. The
/// game asks before it pays a step, the backend before it pays what the game told it; whether the step is
/// paid already is `PayTutorialStep`'s to say.
ActionOutcome MayPayTutorialStep(const ProfileRecord& record, const ConfigDatabase& catalogue,
                                 const FTUEStepListings& steps, std::string_view stepId, bool raceDue);

/// Marks a step of the tutorial done and pays it: its `rewards` (`TutorialStepRewards`), and the tutorial's
/// race for its step. A step that the record holds already is refused: each step pays once, whichever side
/// hears of it first and however often. Whether the step may be done now is `MayPayTutorialStep`'s to say.
ActionOutcome PayTutorialStep(PlayerLedger player, std::string_view stepId, std::span<const Reward> rewards);

}  // namespace ProgressRules

}  // namespace velkor
