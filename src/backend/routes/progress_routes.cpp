#include "backend/economy/chest_roll.h"
#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/routes/purchase.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
#include "backend/routes/tutorial_step_check.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/profile_provider.h"

namespace velkor {
namespace {

constexpr size_t MaxStepIdBytes = 64;
/// The tutorial's race is counted when its step is done, since it never reaches the server.
constexpr std::string_view FirstRaceStep = "FirstRaceStep";

/// The rewards of a step of the tutorial, from the first of its listings that has any.
std::optional<std::vector<Reward>> StepRewards(const FTUEStepListings& listings, std::string_view stepId) {
    std::optional<std::vector<Reward>> found;
    for (const auto* steps : {&listings.entry, &listings.navigation, &listings.popUp}) {
        for (const FTUEStepListing& step : *steps) {
            if (step.key != stepId) continue;
            if (!found || found->empty()) found = step.rewards;
        }
    }
    return found;
}

Json CompleteStep(RouteContext& context) {
    CompleteTutorialStep(context, context.Body().Text("stepId", MaxStepIdBytes));
    return Done();
}

Json CollectTrophyRoadReward(RouteContext& context) {
    const UniqueId rewardId = context.Body().Id("rewardId");
    PrivateProfile& profile = context.Profile();
    auto found = profile.trophyRoadRewardItems.find(rewardId);
    if (found == profile.trophyRoadRewardItems.end())
        throw Refusal(Refusal::BadRequest, "There is no such reward");
    auto& item = found.value();
    if (item.collected) throw Refusal(Refusal::NotAllowed, "The reward is collected already");
    if (item.data->config->trophies > profile.playerTrophies.MaxPlayerTrophies())
        throw Refusal(Refusal::NotAllowed, "The reward is not reached yet");
    item.collected = true;
    Grant(profile, CastToRewards(item.data->config->rewards));
    return Done();
}

Json OpenChest(RouteContext& context) {
    const UniqueId chestId = context.Body().Id("chestID");
    PrivateProfile& profile = context.Profile();
    const auto pending = std::ranges::find(profile.pendingChests, chestId);
    if (pending == profile.pendingChests.end())
        throw Refusal(Refusal::NotAllowed, "No such chest is waiting");
    const auto table = context.Catalogue().GetGachaRewards().find(chestId);
    if (table == context.Catalogue().GetGachaRewards().end())
        throw Refusal(Refusal::NotAllowed, "That chest has no rewards");

    profile.pendingChests.erase(pending);
    const std::vector<RewardData> rolled = RollChest(table->second, Service<Random>());
    Grant(profile, CastToRewards(rolled));
    return ToJson(ProfileProvider::OpenChestResponse{"200", "", rolled});
}

Json PurchaseFreeTier(RouteContext& context) {
    PrivateProfile& profile = context.Profile();
    const PiggyBankConfig& config = context.Catalogue().GetPiggyBankData().piggyBankConfigs;
    const auto& bank = profile.piggyBank.piggyBankData;
    if (!bank || bank->tier < 0 || static_cast<size_t>(bank->tier) >= config.data.size())
        throw Refusal(Refusal::NotAllowed, "The player has no piggy bank");
    const auto& tier = config.data[static_cast<size_t>(bank->tier)];
    if (!tier.sku.empty()) throw Refusal(Refusal::NotAllowed, "This tier is sold for money, through billing");
    if (bank->fill < tier.minPointsToOpen)
        throw Refusal(Refusal::NotAllowed, "The piggy bank is not full enough");

    const auto rewards = profile.piggyBank.GetRewards(config);
    profile.userWallet.GiveCurrencyReward(context.Catalogue().SoftCurrencyData()->id, rewards.soft);
    profile.userWallet.GiveCurrencyReward(context.Catalogue().HardCurrencyData()->id, rewards.hard);
    profile.piggyBank.LevelUp(config);
    return Done();
}

Json MissOut(RouteContext& context) {
    PrivateProfile& profile = context.Profile();
    if (!profile.piggyBank.HasPiggybank()) throw Refusal(Refusal::NotAllowed, "The player has no piggy bank");
    profile.piggyBank.Reset();
    return Done();
}

}  // namespace

bool CompleteTutorialStep(RouteContext& context, const std::string& stepId) {
    const FTUEStepListings& listings = context.Backend().TutorialSteps();
    if (!StepRewards(listings, stepId)) throw Refusal(Refusal::BadRequest, "There is no such step");
    const auto& completed = context.Record().profile.ftue.completedSteps;
    if (std::ranges::count(completed, stepId) > 0) return false;

    // The entry steps run one after the other, in the configuration's order; the others wait on conditions of
    // their own, checked here wherever the record keeps their trace.
    const auto entry = std::ranges::find(listings.entry, stepId, &FTUEStepListing::key);
    const auto done = [&](const FTUEStepListing& step) {
        return std::ranges::count(completed, step.key) > 0;
    };
    if (entry != listings.entry.end() && !std::all_of(listings.entry.begin(), entry, done))
        throw Refusal(Refusal::NotAllowed, "An earlier step of the tutorial is not done yet");
    if (const auto unmet =
            UnmetTutorialStep(context.Catalogue(), context.Record(), context.ReadProfile(), stepId))
        throw Refusal(Refusal::NotAllowed, std::string(*unmet));
    return GrantTutorialStep(listings, context.Record(), context.Profile(), stepId);
}

bool GrantTutorialStep(const FTUEStepListings& steps, PlayerRecord& record, PrivateProfile& profile,
                       const std::string& stepId) {
    const auto rewards = StepRewards(steps, stepId);
    if (!rewards) throw Refusal(Refusal::BadRequest, "There is no such step");
    auto& completed = record.profile.ftue.completedSteps;
    if (std::ranges::count(completed, stepId) > 0) return false;
    completed.push_back(stepId);

    Grant(profile, *rewards);
    if (stepId == FirstRaceStep) {
        auto& positions = profile.carsStats[profile.activeCarId].racePosCount;
        if (positions.empty()) positions.resize(1);
        ++positions[0];
    }
    return true;
}

void AddProgressRoutes(RouteTable& routes) {
    routes.Add("metagame.ftueHandler.completeStep", CompleteStep);
    routes.Add("metagame.trophyroadHandler.collectReward", CollectTrophyRoadReward);
    routes.Add("metagame.chestHandler.openChest", OpenChest);
    routes.Add("metagame.piggybankHandler.purchaseFreeTier", PurchaseFreeTier);
    routes.Add("metagame.piggybankHandler.missOut", MissOut);
}

}  // namespace velkor
