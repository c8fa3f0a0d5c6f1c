#pragma once

#include <filesystem>

#include "app/game_client.h"
#include "app/race_series.h"
#include "backend/matchmaking/matchmaking_data.h"
#include "server/simulation/simulated_venue.h"

namespace velkor {

class App;
class InProcessBackend;

/// The whole game against a server on a simulated network, in virtual time, for tests and benchmarks.
class Rehearsal {
public:
    /// The game is to run in `world`, which must be the current one.
    explicit Rehearsal(World& world, int cars = 6);
    ~Rehearsal();

    /// Its online races are on the simulated server, whatever the settings say.
    void Start(RaceSeries::Settings settings = {}, std::optional<int> qualityTier = std::nullopt);

    struct LaunchSettings {
        /// Where the backend keeps its players and the game its keychain and preferences, as `velkor -data`
        /// has it: a second launch on the same folder is the same player.
        std::filesystem::path dataFolder;
        /// Read from the content when absent.
        std::optional<MatchmakingData> matchmaking;
        std::optional<int> qualityTier;
    };

    /// The game with its menus, as `velkor` starts it, against a metagame server in this process whose
    /// matchmaking runs every race on the simulated server, with bots in the seats that no player takes.
    /// The backend polls at the start of each of the game's frames; all of it is on the one virtual clock.
    void Launch(LaunchSettings settings);
    /// Another player's game on this machine, in a world of the caller's, which must be the current one and
    /// which the caller steps: as `Launch` has it, against the same backend, with a data folder of its own.
    /// Call it after `Launch`.
    GameClient& LaunchAnother(World& world, const std::filesystem::path& dataFolder);
    /// Null unless launched.
    App* GetApp() const { return _app; }
    InProcessBackend* Backend() const { return _backend.get(); }

    /// Everything but the game's own world, for one frame of that length.
    void StepBackstage(double seconds);

    GameClient& Client() const { return *_client; }
    GameStateId Screen() const;
    /// Null between races.
    AGameController* Race() const;
    /// Null until it stands on the grid.
    ICar* PlayerCar() const;

    SimulatedVenue& Venue() { return _venue; }
    /// Where the simulated server runs.
    World& ServerWorld() { return _serverWorld; }
    LineConditions& Line() { return _host.line; }

    /// Holds the arrow keys as a plain driver would, who follows the racing line and leaves the brakes to the
    /// assist.
    bool isSteering = true;

private:
    class Host;

    void Steer() const;

    World _serverWorld;
    SimulatedVenue _venue{_serverWorld};
    SimulatedHost& _host;
    int _cars;
    std::unique_ptr<InProcessBackend> _backend;  ///< after the venue, whose server it uses
    GameClient* _client = nullptr;
    App* _app = nullptr;
};

}  // namespace velkor
