#pragma once

#include "engine/core/task.h"
#include "net/client/client_match_dependencies.h"
#include "race/match/match_setup_info.h"
#include "screens/match/match_client.h"

namespace velkor {

/// Joins the match on its server, and starts it as the game's current match. It tries once: false when the
/// server cannot be reached or refuses. A set-up without a track takes the server's.
Task<bool> ConnectToGameRoom(GameContext& game, UIContext& ui, MatchSetupInfo match,
                             ClientMatchDependencyInjection dependencies);

}  // namespace velkor
