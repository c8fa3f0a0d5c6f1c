/*
 * Joins a match on its server and, once told to prepare, starts it as the current match.
 * ConnectToGameRoom opens the connection and waits on one result, which either of its two handlers
 * settles. The success handler calls StartMatch, which completes the set-up, starts the recorder
 * and creates the race. The connection is shared with the new match, which goes on using it.
 */
#include "screens/match/game_room_handshake.h"

#include "data/config_database.h"
#include "engine/core/log.h"
#include "race/match/versus_match.h"
#include "screens/game/game_context.h"
#include "screens/match/client_online_match.h"
#include "screens/match/match_support.h"

namespace velkor {
void ClientGameRoomHandshakeStarter::StartMatch(MatchSetupInfo match, UniqueId trackId,
                                                std::shared_ptr<GameplayClient> client) const {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    // Tested before the next line overwrites the track: a set-up without one takes its tour from
    // the track that the server chose.
    if (match.trackId == UniqueId::Empty) match.tourId = FirstTourWith(database, trackId);
    match.trackId = trackId;
    const MatchConfig config = VersusMatchConfig(database, match.matchId, match.tourId, trackId);

    _dependencies.matchRecorder->Start(match);
    _gameContext.clientMatch = std::make_shared<ClientOnlineMatch>(match.publicId, database.Tracks()[trackId],
                                                                   config, std::move(client), _dependencies);
    _gameContext.clientMatch->StartGame(_uiContext, _gameContext, BehindLoadingScreen(_gameContext, match));
}

Task<bool> ClientGameRoomHandshakeStarter::ConnectToGameRoom(MatchSetupInfo match) const {
    const ClientGameRoomHandshakeStarter self = *this;  // this one may be gone once the task waits
    const auto client = std::make_shared<GameplayClient>(match.matchId, match.serverAddress, match.port,
                                                         self._dependencies.client);
    const TaskSource<bool> result;

    // The match starts within the handler, so that it hears the very next message.
    const auto prepared = [&](const PrepareMatchMessage& prepare) {
        // An exception must not leave the handler with the result unset, or the waiting task would
        // never finish.
        try {
            self.StartMatch(match, prepare.trackId, client);
        } catch (const std::exception& error) {
            Log::Error("Cannot start the match: {}", error.what());
            client->Disconnect();
            return result.SetResult(false);
        }
        result.SetResult(true);
    };
    const auto failed = [&](const ConnectionErrorMessage& error) {
        Log::Warning("Cannot join the match: {} {}", error.code, error.message);
        result.SetResult(false);
    };
    client->Connect(match.publicId, {.success = prepared, .failure = failed});
    // The handlers refer to locals of this coroutine, which waiting here keeps alive until one of
    // them sets the result.
    co_return co_await result.GetTask();
}

}  // namespace velkor
