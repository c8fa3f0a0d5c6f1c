#include "backend/in_process_backend.h"

#include "backend/matchmaking/match_service.h"
#include "backend/metagame_backend.h"
#include "data/config_database.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "foundation/module_data.h"

namespace velkor {

InProcessBackend::InProcessBackend(Settings settings) {
    MetagameBackend::Settings server;
    server.port = settings.port;
    server.dataFolder = std::move(settings.dataFolder);
    server.trustBillingStandIn = settings.trustBillingStandIn;
    server.newPlayers = settings.newPlayers;
    server.sessionsPerAddress = settings.sessionsPerAddress;
    server.sessionsPerAccount = settings.sessionsPerAccount;
    server.recoveryGuesses = settings.recoveryGuesses;
    server.boardReads = settings.boardReads;
    server.tokenGuesses = settings.tokenGuesses;
    server.publicProfiles = settings.publicProfiles;
    server.syncLog = std::move(settings.syncLog);
    // One player's requests cost little to check: a route that writes outside the fields it names fails here.
    server.checkNamedFields = true;
    _backend = std::make_unique<MetagameBackend>(std::move(server), ConfigDatabase::BuiltIn());
    if (settings.raceServer) {
        _matches =
            std::make_unique<MatchService>(*_backend, MatchService::Settings{
                                                          .matchmaking = std::move(settings.matchmaking),
                                                          .raceWorld = settings.raceWorld,
                                                          .raceServer = settings.raceServer,
                                                      });
    } else if (settings.ownRaceServer) {
        MatchmakingData matchmaking = settings.matchmaking.value_or(ModuleData::Load<MatchmakingData>());
        matchmaking.raceServerHost = std::string(Host);
        _matches = std::make_unique<MatchService>(
            *_backend, MatchService::Settings{.localRacePort = 0, .matchmaking = std::move(matchmaking)});
    }
    _eachFrame = World::Current().On(Phase::Input).Subscribe([this, within = settings.repliesWithinTheFrame] {
        const double now = Time::RealNow();
        // The link reads and writes on a thread of its own: the game's requests of the frame before are
        // served in this one, and their replies are sent before it goes on, as the game's frames expect.
        if (within) _backend->CatchUpWithLink();
        _backend->Poll(now);
        // Otherwise a request of the game's could outlive its timeout on a slow disk.
        if (within) {
            _backend->Flush();
            _backend->CatchUpWithLink();
        }
        if (_matches) _matches->Update(now);
    });
}

InProcessBackend::~InProcessBackend() = default;

int InProcessBackend::Port() const {
    return _backend->Port();
}

}  // namespace velkor
