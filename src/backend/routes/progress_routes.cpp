#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "backend/routes/routes.h"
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

/// Marks a step of the tutorial done and pays it, once, when the record shows that it may be paid
/// (`ProgressRules::MayPayTutorialStep`). A step paid already is done: the game may tell of it again.
void CompleteTutorialStep(RouteContext& context, const std::string& stepId) {
    const FTUEStepListings& listings = context.Backend().TutorialSteps();
    const PlayerRecord& record = context.Record();
    if (ProgressRules::TutorialStepRewards(listings, stepId) &&
        std::ranges::count(record.profile.ftue.completedSteps, stepId) > 0)
        return;
    // The races that matchmaking made for the player and whose reports are due.
    Require(ProgressRules::MayPayTutorialStep(record.profile, context.Catalogue(), listings, stepId,
                                              !record.matchCars.empty()));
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
