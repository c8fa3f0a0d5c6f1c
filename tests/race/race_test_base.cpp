/*
 * Builds the decks, setups and controllers that race tests start from. Driver supplies the deck
 * for EightBots, and a test can change the RaceSetup it gets from MakeSetup before CreateRace
 * turns it into a controller.
 */
#include "tests/race/race_test_base.h"

#include "race/controllers/game_controller_factory.h"
#include "transport/network_reader.h"
#include "transport/network_writer.h"

namespace velkor {

DriverInfo RaceTest::Driver(std::string name) const {
    return {.playerName = std::move(name), .deck = BotRace::Deck(*database, database->Cars()[0]->id)};
}

RaceSetup RaceTest::MakeSetup(RaceRole role, int laps, GameMode mode) const {
    const auto track = database->Tracks()[0];
    const MatchConfig config{.gameMode = mode,
                             .tourId = database->GetFirstTour()->id,
                             .trackId = track->id,
                             .abilityConfig = database->GetGameData().Mode(mode).ability,
                             .numberOfLaps = laps};
    return RaceSetup::For(*database, track, config, role);
}

ACircuitGameController& RaceTest::CreateRace(RaceSetup setup) {
    const bool isServer = setup.role == RaceRole::Server;
    AGameController& race =
        GameControllerFactory().Create(setup.matchConfig.gameMode, setup.matchConfig.matchId, isServer);
    // Client dependencies go in before Setup, so that they are in place while it runs.
    if (!isServer) race.SetClientOnlyDependencies(client);
    race.Setup(std::move(setup));
    // On a reference this cast throws std::bad_cast if the mode's controller is not a circuit one.
    return dynamic_cast<ACircuitGameController&>(race);
}

BotRaceSettings RaceTest::EightBots(int laps) const {
    return {.track = database->Tracks()[0],
            .decks = std::vector(AGameController::MaxCars, Driver().deck),
            .laps = laps};
}

// Reads the written bytes into a fresh RaceState, so the result holds only what serialization
// carries.
RaceState OverTheWire(const RaceState& state) {
    KcpNetworkWriterWrapper writer;
    state.Serialize(writer);
    KcpNetworkReaderWrapper reader(writer.Written());
    RaceState received;
    received.Deserialize(reader);
    return received;
}

}  // namespace velkor
