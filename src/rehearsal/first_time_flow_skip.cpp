#include "rehearsal/first_time_flow_skip.h"

#include "app/game_client.h"
#include "backend/metagame_backend.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/ftue_context.h"

namespace velkor {

void SkipFirstTimeFlow(GameClient& client, MetagameBackend& backend) {
    const UniqueId player = client.Game().privateProfile->publicId;
    const auto served = backend.FindPlayer(player);
    if (!served) throw std::logic_error("the backend does not serve the player");
    backend.Game(*served).recentMatches.push_back({.matchId = UniqueId::Generate(), .playerId = player});
    backend.Changed(*served);
    client.Game().ftue.controller->SkipAllSteps();
}

}  // namespace velkor
