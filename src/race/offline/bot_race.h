#pragma once

#include <memory>
#include <vector>

#include "race/controllers/game_controller.h"
#include "race/presentation/client_race_dependencies.h"

namespace velkor {

/// Who races where in a BotRace.
struct BotRaceSettings {
    std::shared_ptr<const TrackData> track;
    std::vector<PlayerDeck> decks;  ///< a bot for each, in the order of the grid
    int laps = 3;
    float countdownSeconds = 1.0f;  ///< the cars settle on their springs meanwhile
    std::shared_ptr<IHealthReporter> healthReporter;
    ClientRaceDependencies client;  ///< to watch the race
};

/// An offline versus race among bots, with their abilities, for benchmarks, development scenes and tests.
/// It runs as the current world ticks, and draws on that world's `Random`.
class BotRace {
public:
    static constexpr ClientId FirstCarId = 11;

    BotRace(const ConfigDatabase& database, const BotRaceSettings& settings);
    BotRace(BotRace&&) = delete;
    ~BotRace();

    /// A catalogue car with all three abilities, and every part at `level` or as near as it goes.
    static PlayerDeck Deck(const ConfigDatabase& database, UniqueId carId, int level = 0);

    AGameController& Controller() const { return *_controller; }
    RaceState& State() const { return _controller->CurrentState(); }

    /// Ticks the world, a fixed step to a frame, until the race is over. False when `seconds` did not
    /// suffice.
    bool Run(float seconds);

    /// A bot has fired the ability in this slot.
    Event<ClientId, int> AbilityUsed;

private:
    void UseAbility(ClientId bot, int slot);

    Ref<AGameController> _controller;
    ClientId _nextId = FirstCarId;
};

}  // namespace velkor
