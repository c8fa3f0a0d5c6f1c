/*
 * Stages a whole versus race on this machine. The constructor sets up the controller, connects the
 * bots' events, fills the grid and starts the countdown; `Run` then ticks the world until the race
 * ends or the time is used up. Abilities that bots fire come back through `UseAbility`, which
 * plays the receiving side that a network would otherwise provide.
 */
#include "race/offline/bot_race.h"

#include "data/config_database.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/controllers/game_controller_factory.h"
#include "race/controllers/race_features.h"
#include "transport/net_time.h"

namespace velkor {

BotRace::BotRace(const ConfigDatabase& database, const BotRaceSettings& settings)
    : _controller(GameControllerFactory().Create(GameMode::Versus, UniqueId(), false)) {
    const MatchConfig config{.trackId = settings.track->id,
                             .abilityConfig = database.GetGameData().Mode(GameMode::Versus).ability,
                             .numberOfLaps = settings.laps};
    RaceSetup setup = RaceSetup::For(database, settings.track, config, RaceRole::Offline);
    setup.healthReporter = settings.healthReporter;

    AGameController& race = *_controller;
    race.SetClientOnlyDependencies(settings.client);
    race.Setup(std::move(setup));
    // The callback holds `this`, so the object must stay at its address; the deleted move
    // constructor sees to that. It is connected before the first bot exists, so no use is missed.
    race.OnBotUseAbility([this](ClientId bot, int slot) { UseAbility(bot, slot); });
    if (IEmojiRace* emoji = race.EmojiRace())
        race.OnBotSendEmoji(
            [emoji](ClientId bot, int emojiId) { emoji->OnReceiveEmojiClient(emojiId, bot); });

    const auto behaviour = BotBehaviourConfig::Default();
    int spawnSlot = 0;
    for (const PlayerDeck& deck : settings.decks) {
        const DriverInfo driver{.playerName = fmt::format("Bot {}", spawnSlot + 1), .deck = deck};
        // Three decks give the ids 11, 12 and 13 on slots 0, 1 and 2, named Bot 1 to Bot 3, and
        // leave 14 as the next id.
        race.AddBotCar(_nextId++, driver, spawnSlot++, behaviour,
                       BotProfileConfig::Standard("defaultOffline"));
    }
    race.StartCountDownClient([&race] { race.StartRace(); }, settings.countdownSeconds);
}

BotRace::~BotRace() {
    if (_controller) _controller->Release();
}

PlayerDeck BotRace::Deck(const ConfigDatabase& database, UniqueId carId, int level) {
    MatchProfile::Deck deck;
    deck.car.id = carId;
    for (const CarPartIdentifier part : GetAllCarParts()) deck.car.partLevels[part] = level;
    deck.abilities = MatchProfile::GetAbilities(database);
    return {deck, database};
}

bool BotRace::Run(float seconds) {
    // Counting whole steps up front avoids adding up float times: with a fixed step of 0.02 s, 1 s
    // makes 50 ticks. When the time runs out first, another call carries on from there.
    for (int steps = RoundToInt(seconds / Time::FixedStep); steps > 0 && !State().IsOver(); --steps) {
        World::Current().Tick(Time::FixedStep);
    }
    return State().IsOver();
}

void BotRace::UseAbility(ClientId bot, int slot) {
    const Vector3 position = _controller->AllCars().at(bot)->Body().GroundPosition();
    IAbilityRace* abilities = _controller->AbilityRace();
    // The ability's id comes from the same counter as the cars' ids, so the two do not collide.
    // `AbilityUsed` is raised only when the race accepts the use.
    if (abilities && abilities->OnReceiveUseAbility(slot, _nextId++, NetTime::Time(), bot, position))
        AbilityUsed(bot, slot);
}

}  // namespace velkor
