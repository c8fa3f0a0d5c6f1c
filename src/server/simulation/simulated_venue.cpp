/*
 * Puts a race server and any number of racers in one process and moves their clocks by hand. A
 * test creates a match, joins racers by their index in its profiles, and then steps: the server's
 * world ticks first, then each racer's own. Finished matches add their outcome to the shared
 * results. Seeding both the network and the random service makes runs repeatable.
 */
#include "server/simulation/simulated_venue.h"

#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "race/match/versus_match.h"
#include "server/boot/server_startup_local.h"
#include "transport/api_factory.h"

namespace velkor {
namespace {

constexpr int LevelWithAllAbilities = 2;

}  // namespace

SimulatedVenue::SimulatedVenue(World& world, std::uint64_t seed, Medium medium)
    : _world(world), _medium(medium), _network(world, seed), _database(ConfigDatabase::BuiltIn()) {
    const World::Scope scope(world);
    // Seeded before the server is created, so that nothing it draws comes from an unseeded state.
    Service<Random>().Seed(seed);
    if (medium == Medium::Simulated) _network.Join(world);
    _server = SceneObject::Create("Server").AddComponent<GameplayServer>(
        ServerApiFactory::CreateServer(ConnectionAPI::Kcp));
    // The machine's port 7777 may be another's.
    _server->Initialize(medium == Medium::Simulated ? LocalServer::DefaultPort : 0);
}

MatchSetupInfo SimulatedVenue::CreateMatch(int humans, int cars, std::optional<UniqueId> trackId,
                                           float botDifficulty) {
    const World::Scope scope(_world);
    // Falls back to the first track of the first tour.
    if (!trackId) trackId = _database->GetFirstTour()->config->tracks.front().trackId;
    MatchSetupInfo match{.matchId = UniqueId::Generate(),
                         .serverAddress = "127.0.0.1",
                         .port = _server->Port(),
                         .trackId = *trackId,
                         .tourId = FirstTourWith(*_database, *trackId)};
    for (int i = 0; i < cars; ++i) {
        match.matchProfiles.push_back(MakeLocalRacer(*_database, i, LevelWithAllAbilities, botDifficulty));
        // With 2 humans and 5 cars, profiles 0 and 1 are human and 2 to 4 are bots.
        match.matchProfiles.back().isBot = i >= humans;
    }
    // The callback holds this, so the venue must still exist when a match ends.
    _server->CreateMatch(match.matchProfiles,
                         VersusMatchConfig(*_database, match.matchId, match.tourId, match.trackId), _database,
                         {.ended = [this](const RaceEndState& result) { results.push_back(result); }});
    return match;
}

SimulatedVenue::Racer& SimulatedVenue::Join(MatchSetupInfo match, int index, LineConditions line,
                                            bool recordMatch) {
    // A list keeps its elements in place, so references handed out earlier stay valid as racers
    // are added.
    Racer& racer = _racers.emplace_back(_database);
    // The host has to exist before the racer connects. On Loopback it stays null and the line
    // conditions have no effect.
    if (_medium == Medium::Simulated) racer.host = &Connect(racer.GetWorld(), line);
    // The match is a copy, so each racer gets an id of its own. An index outside the profiles
    // throws.
    match.publicId = match.matchProfiles.at(static_cast<size_t>(index)).publicId;
    racer.Join(match, recordMatch);
    return racer;
}

void SimulatedVenue::Step() {
    StepServer();
    StepRacers();
}

void SimulatedVenue::StepServer() {
    _world.Tick(Time::FixedStep);
}

void SimulatedVenue::StepRacers() {
    // At a rate of 1.01 a racer's world advances 1.01 s while the server's advances 1 s.
    for (Racer& racer : _racers) racer.GetWorld().Tick(Time::FixedStep * racer.clockRate);
}

bool SimulatedVenue::RunUntil(const std::function<bool()>& condition, double limit) {
    // The condition is tested before each step, so one that already holds costs no time. It is
    // asked once more at the end and should have no side effects.
    for (double passed = 0.0; passed < limit && !condition(); passed += Time::FixedStep) Step();
    return condition();
}

LineConditions RoughLine(double roundTrip, float loss) {
    // A round trip of 0.2 s with a loss of 0.02 gives 0.1 s of latency each way, 0.02 s of jitter
    // and a reordering of 0.01.
    return {.latency = roundTrip / 2.0, .jitter = roundTrip / 10.0, .loss = loss, .reordering = loss / 2.0f};
}

}  // namespace velkor
