#pragma once

#include <string>
#include <vector>

#include "data/config_database.h"
#include "race/bots/bot_input_handler_factory.h"
#include "race/controllers/circuit_game_controller.h"
#include "race/offline/bot_race.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {

/// A world with the built-in catalogue, for races in any role.
class RaceTest : public WorldTest {
public:
    using State = RaceState::State;

    /// The catalogue's first car as it is sold, with all three abilities.
    DriverInfo Driver(std::string name = "Driver") const;
    /// On the catalogue's first track, in its first tour.
    RaceSetup MakeSetup(RaceRole role, int laps = 1, GameMode mode = GameMode::Versus) const;
    /// A controller that has been set up, with `client` unless it is a server's.
    ACircuitGameController& CreateRace(RaceSetup setup);
    /// Eight bots in that first car on that first track.
    BotRaceSettings EightBots(int laps) const;

    std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    ClientRaceDependencies client;
};

/// Notes which checks have put a car back.
class HealthReports final : public IHealthReporter {
public:
    void Report(std::string_view logId, ClientId, UniqueId, UniqueId) override { logIds.emplace_back(logId); }

    std::vector<std::string> logIds;
};

/// What a server would send of its race, as a client reads it.
RaceState OverTheWire(const RaceState& state);

}  // namespace velkor
