#pragma once

#include <optional>

#include "data/match/match_profile.h"
#include "engine/scene/component.h"
#include "net/local_server_ids.h"
#include "transport/networking_config.h"

namespace velkor {

class GameplayServer;

/// A race server that needs nothing else: it makes up matches for one player and some bots, and reports to
/// nobody. Adding it throws when it cannot start.
class ServerStartupLocal : public Component {
public:
    struct Settings {
        int port = LocalServer::DefaultPort;
        UniqueId trackId{"884d2660-5c4d-4524-99e0-66cc30f4f0f1"};
        std::optional<int> players;  ///< the versus mode's number unless given
        int carLevel = 0;            ///< each level up to 2 brings one more ability
        float botDifficulty = 1.0f;
        bool autoCreateMatch = true;  ///< one at the start, and another after each end
        NetworkingConfig networking;
        std::string invitationFile;  ///< takes the newest match's set-up, as matchmaking would give it
    };

    explicit ServerStartupLocal(Settings settings) : _settings(std::move(settings)) {}

    GameplayServer& Server() const { return *_gameplayServer; }

    /// One more match, with an id of its own, which is logged.
    UniqueId CreateMatchEditor();

private:
    void OnCreate() override;
    void CreateMatch(UniqueId matchId, UniqueId trackId);
    Routine CreateNextMatch();

    Settings _settings;
    std::shared_ptr<const ConfigDatabase> _configDatabase;
    Ref<GameplayServer> _gameplayServer;
};

/// A racer in a random car. The first is the local server's player, and the others are bots.
MatchProfile MakeLocalRacer(const ConfigDatabase& database, int index, int carLevel, float botDifficulty);
/// The highest level that every car of the local server's has.
int HighestLocalCarLevel(const ConfigDatabase& database);

}  // namespace velkor
