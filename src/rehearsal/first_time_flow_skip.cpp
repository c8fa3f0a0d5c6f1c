#include "rehearsal/first_time_flow_skip.h"

#include "app/game_client.h"
#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/routes/routes.h"
#include "data/config_database.h"
#include "data/economy/rewards.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/ftue_context.h"

namespace velkor {
namespace {

/// Opens a chest as its screen does, and credits what the backend rolled for it.
Task<> OpenChest(std::shared_ptr<PlayerActions> actions, UniqueId chestId) {
    const auto reply = co_await actions->RollChest(chestId);
    if (!reply.error) actions->TakeChest(chestId, reply.record.rewards);
}

}  // namespace

void SkipFirstTimeFlow(GameClient& client, MetagameBackend& backend) {
    GameContext& game = client.Game();
    const UniqueId player = game.privateProfile->publicId;
    const auto served = backend.FindPlayer(player);
    if (!served) throw std::logic_error("the backend does not serve the player");
    served->record.profile.recentMatches.push_back({.matchId = UniqueId::Generate(), .playerId = player});
    // The backend pays a step only for what its record shows done; a skipped step shows nothing, so the
    // backend is passed through each at first hand, and the game's own reports then find them done.
    const FTUEStepListings& listings = backend.TutorialSteps();
    for (const auto* steps : {&listings.entry, &listings.navigation, &listings.popUp})
        for (const FTUEStepListing& step : *steps)
            if (!game.privateProfile->ftueProfile.IsStepFinished(step.key))
                GrantTutorialStep(listings, served->record, backend.Catalogue(), step.key);
    backend.Changed(*served);
    const std::vector<UniqueId> heldBefore = game.privateProfile->pendingChests;
    game.ftue.controller->SkipAllSteps();

    // One who played the tutorial opened the chest of its podium there, so it waits at home for nobody. The
    // requests queue behind the skipped steps, which give the chest on the backend too.
    const auto& pending = game.privateProfile->pendingChests;
    const std::vector<UniqueId> given(pending.begin() + static_cast<std::ptrdiff_t>(heldBefore.size()),
                                      pending.end());
    for (const UniqueId chest : given) OpenChest(game.Actions().shared_from_this(), chest);
}

}  // namespace velkor
