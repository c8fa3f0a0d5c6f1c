#pragma once

#include "app/game_client.h"
#include "app/race_series.h"
#include "server/simulation/simulated_venue.h"

namespace velkor {

/// The whole game against a server on a simulated network, in virtual time, for tests and benchmarks.
class Rehearsal {
public:
    /// The game is to run in `world`, which must be the current one.
    explicit Rehearsal(World& world, int cars = 6);

    /// Its online races are on the simulated server, whatever the settings say.
    void Start(RaceSeries::Settings settings = {}, std::optional<int> qualityTier = std::nullopt);

    /// Everything but the game's own world, for one frame of that length.
    void StepBackstage(double seconds);

    GameClient& Client() const { return *_client; }
    GameStateId Screen() const;
    /// Null between races.
    AGameController* Race() const;
    /// Null until it stands on the grid.
    ICar* PlayerCar() const;

    SimulatedVenue& Venue() { return _venue; }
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
    GameClient* _client = nullptr;
};

}  // namespace velkor
