#pragma once

#include <optional>
#include <string>

#include "engine/core/date_time.h"

namespace velkor {

class GameContext;

/// What every display of the piggy bank reads.
struct PiggyBankModel {
    int Level = 0;      ///< the tier
    int XpCurrent = 0;  ///< the fill, in points
    int XpMinToOpen = 0;
    int XpTotal = 0;
    int RewardSoft = 0;
    int RewardHard = 0;
    int MaxRewardHard = 0;
    int MaxRewardSoft = 0;
    bool Collectable = false;
    bool ShowLastChance = false;
    std::string Price;
    std::string ProfileSprite;
    std::optional<DateTime> ScheduledResetDate;
};

namespace PiggyBankViewModelFactory {
/// None when the player has no piggy bank, or its tier is not configured.
std::optional<PiggyBankModel> GetPiggyBankModel(const GameContext& gameContext);
}  // namespace PiggyBankViewModelFactory

}  // namespace velkor
