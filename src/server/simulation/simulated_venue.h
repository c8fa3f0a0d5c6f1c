#pragma once

#include <list>

#include "platform/network/simulated_network.h"
#include "server/match/gameplay_server.h"
#include "server/simulation/headless_racer.h"

namespace velkor {

/// A race server and its racers on a simulated network, in virtual time. The same seed gives the same races.
class SimulatedVenue {
public:
    /// On `Loopback` they talk over the machine's own UDP instead, still in virtual time, and racers have no
    /// host on the simulated network.
    enum class Medium { Simulated, Loopback };

    struct Racer : HeadlessRacer {
        using HeadlessRacer::HeadlessRacer;

        SimulatedHost* host = nullptr;
        /// Seconds that its clock counts for each of the server's: a machine's clock runs a little fast or
        /// slow.
        double clockRate = 1.0;
    };

    /// The server runs in `world`.
    explicit SimulatedVenue(World& world, std::uint64_t seed = 1, Medium medium = Medium::Simulated);

    /// The first `humans` of the result's profiles are not bots. Without a track, on the career's first.
    MatchSetupInfo CreateMatch(int humans, int cars, std::optional<UniqueId> trackId = std::nullopt,
                               float botDifficulty = 1.0f);

    /// Puts a world of the caller's on the network.
    SimulatedHost& Connect(World& world, LineConditions line = {}) {
        return _network.Join(world, "racer", line);
    }

    /// Connects as the match's racer with that index.
    Racer& Join(MatchSetupInfo match, int index, LineConditions line = {}, bool recordMatch = false);
    void SendRacersHome() { _racers.clear(); }

    /// One fixed step everywhere, or at one end only.
    void Step();
    void StepServer();
    void StepRacers();

    /// False when the condition does not come to hold in that many virtual seconds.
    bool RunUntil(const std::function<bool()>& condition, double limit = 400.0);

    GameplayServer& Server() const { return *_server; }
    SimulatedNetwork& Network() { return _network; }
    const std::shared_ptr<const ConfigDatabase>& Database() const { return _database; }

    /// Of the matches that have ended, oldest first.
    std::vector<RaceEndState> results;

private:
    World& _world;
    Medium _medium;
    SimulatedNetwork _network;
    std::shared_ptr<const ConfigDatabase> _database;
    Ref<GameplayServer> _server;
    std::list<Racer> _racers;
};

/// A line of that round trip in seconds, with the jitter, reordering and loss of a bad mobile connection.
LineConditions RoughLine(double roundTrip, float loss);

}  // namespace velkor
