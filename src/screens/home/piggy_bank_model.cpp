/*
 * Gathers the piggy bank's state from the player's profile and the configured tiers into one flat
 * model for display. The profile supplies the tier and fill, the tier supplies limits, full
 * rewards and price, and ProgressRules decides whether the bank opens.
 */
#include "screens/home/piggy_bank_model.h"

#include "data/config_database.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_context.h"
#include "screens/store/store_utils.h"

namespace velkor {

std::optional<PiggyBankModel> PiggyBankViewModelFactory::GetPiggyBankModel(const GameContext& gameContext) {
    const PrivateProfile& profile = *gameContext.privateProfile;
    const auto& bank = profile.piggyBank.Data();
    const auto& tiers = gameContext.configDatabase->GetPiggyBankData().piggyBankConfigs.data;
    // The tier is an index from 0, so with 5 tiers 0 to 4 are accepted. This check has to come
    // before the lookup below.
    if (!bank || bank->tier < 0 || bank->tier >= std::ssize(tiers)) return std::nullopt;
    const auto& tier = tiers[bank->tier];
    const auto rewards =
        profile.piggyBank.GetRewards(gameContext.configDatabase->GetPiggyBankData().piggyBankConfigs);
    const auto image = gameContext.configDatabase->GetProfileImage(profile.ProfileImageId());
    // RewardSoft and RewardHard come from GetRewards, while the two maximums are the tier's
    // configured amounts. A tier without a sku shows the localized word for free instead of a
    // store price, and an unknown profile image gives an empty sprite name.
    return PiggyBankModel{
        .Level = bank->tier,
        .XpCurrent = bank->fillPoints,
        .XpMinToOpen = tier.minPointsToOpen,
        .XpTotal = tier.maxPoints,
        .RewardSoft = rewards.soft,
        .RewardHard = rewards.hard,
        .MaxRewardHard = tier.hardReward,
        .MaxRewardSoft = tier.softReward,
        .Collectable = ProgressRules::PiggyBankOpens(profile.Record(), *gameContext.configDatabase),
        .ShowLastChance = profile.piggyBank.ShowLastChance(),
        .Price = tier.sku.empty() ? LocalizedText("change_name.free")
                                  : StoreUtils::GetFormattedPriceForIAP(gameContext, tier.sku),
        .ProfileSprite = image ? image->sprite : "",
        .ScheduledResetDate = bank->scheduledResetDate};
}

}  // namespace velkor
