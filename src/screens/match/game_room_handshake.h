#pragma once

#include "engine/core/task.h"
#include "net/client/client_match_dependencies.h"
#include "race/match/match_setup_info.h"
#include "screens/match/match_client.h"

namespace velkor {

class GameplayClient;

/// Joins a match on its server, and starts it as the game's current match with the dependencies given.
class ClientGameRoomHandshakeStarter {
public:
    ClientGameRoomHandshakeStarter(GameContext& gameContext, UIContext& uiContext,
                                   ClientMatchDependencyInjection dependencies)
        : _gameContext(gameContext), _uiContext(uiContext), _dependencies(std::move(dependencies)) {}

    /// It tries once: false when the server cannot be reached or refuses. A set-up without a track takes the
    /// server's. The starter need not outlive the task.
    Task<bool> ConnectToGameRoom(MatchSetupInfo match) const;

private:
    void StartMatch(MatchSetupInfo match, UniqueId trackId, std::shared_ptr<GameplayClient> client) const;

    GameContext& _gameContext;
    UIContext& _uiContext;
    ClientMatchDependencyInjection _dependencies;
};

}  // namespace velkor
