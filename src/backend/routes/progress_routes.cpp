#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
#include "backend/routes/tutorial_step_check.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/world.h"
#include "metagame/economy/chest_roll.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/providers/profile_provider.h"

namespace velkor {
namespace {

constexpr size_t MaxStepIdBytes = 64;

/// Marks a step of the tutorial done and pays it, once. Refuses an unknown step, an entry step before those
/// it follows, and a step that the record shows the player has not done.
void CompleteTutorialStep(RouteContext& context, const std::string& stepId) {
    const FTUEStepListings& listings = context.Backend().TutorialSteps();
    if (!ProgressRules::TutorialStepRewards(listings, stepId))
        throw Refusal(Refusal::BadRequest, "There is no such step");
    const auto& completed = context.Record().profile.ftue.completedSteps;
    if (std::ranges::count(completed, stepId) > 0) return;

    // The entry steps run one after the other, in the configuration's order; the others wait on conditions of
    // their own, checked here wherever the record keeps their trace.
    const auto entry = std::ranges::find(listings.entry, stepId, &FTUEStepListing::key);
    const auto done = [&](const FTUEStepListing& step) {
        return std::ranges::count(completed, step.key) > 0;
    };
    if (entry != listings.entry.end() && !std::all_of(listings.entry.begin(), entry, done))
        throw Refusal(Refusal::NotAllowed, "An earlier step of the tutorial is not done yet");
    if (const auto unmet = UnmetTutorialStep(context.Catalogue(), context.Record(), stepId))
        throw Refusal(Refusal::NotAllowed, std::string(*unmet));
    GrantTutorialStep(listings, context.Record(), context.Catalogue(), stepId);
}

Json CompleteStep(RouteContext& context) {
    CompleteTutorialStep(context, context.Body().Text("stepId", MaxStepIdBytes));
    return Done();
}

Json CollectTrophyRoadReward(RouteContext& context) {
    Require(ProgressRules::CollectTrophyRoadReward(context.Profile(), context.Body().Id("rewardId")));
    return Done();
}

Json OpenChest(RouteContext& context) {
    const UniqueId chestId = context.Body().Id("chestID");
    // Whether the chest is waiting is the rule's to say: a roll that it refuses is taken back with the rest.
    const auto table = context.Catalogue().GetGachaRewards().find(chestId);
    if (table == context.Catalogue().GetGachaRewards().end())
        throw Refusal(Refusal::NotAllowed, "That chest has no rewards");
    const std::vector<RewardData> rolled = RollChest(table->second, Service<Random>());
    Require(ProgressRules::OpenChest(context.Profile(), chestId, rolled));
    return ToJson(ProfileProvider::OpenChestResponse{"200", "", rolled});
}

Json PurchaseFreeTier(RouteContext& context) {
    Require(ProgressRules::ClaimPiggyBank(context.Profile(), ""));
    return Done();
}

Json MissOut(RouteContext& context) {
    Require(ProgressRules::MissOutPiggyBank(context.Profile()));
    return Done();
}

}  // namespace

bool GrantTutorialStep(const FTUEStepListings& steps, PlayerRecord& record, const ConfigDatabase& catalogue,
                       const std::string& stepId) {
    const auto rewards = ProgressRules::TutorialStepRewards(steps, stepId);
    if (!rewards) throw Refusal(Refusal::BadRequest, "There is no such step");
    return ProgressRules::PayTutorialStep({record.profile, catalogue}, stepId, *rewards).Done();
}

void AddProgressRoutes(RouteTable& routes) {
    routes.Add("metagame.ftueHandler.completeStep", CompleteStep);
    routes.Add("metagame.trophyroadHandler.collectReward", CollectTrophyRoadReward);
    routes.Add("metagame.chestHandler.openChest", OpenChest);
    routes.Add("metagame.piggybankHandler.purchaseFreeTier", PurchaseFreeTier);
    routes.Add("metagame.piggybankHandler.missOut", MissOut);
}

}  // namespace velkor
