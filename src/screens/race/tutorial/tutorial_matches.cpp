/*
 * Puts together the two local matches of the tutorial, each from a player deck, the tutorial
 * track, a config and a map of bots by grid slot. Both go through Bot for their opponents and
 * Config for their rules, and differ in match id, laps, abilities and who starts where.
 */
#include "screens/race/tutorial/tutorial_matches.h"

#include "data/config_database.h"
#include "data/progression/tutorial_constants.h"
#include "metagame/profile/private_profile.h"
#include "race/match/intro_deck.h"
#include "screens/game/game_context.h"
#include "screens/match/client_local_match.h"

namespace velkor::TutorialMatches {
namespace {

constexpr int FirstRaceBots = 5;
constexpr int FirstRaceLaps = 2;

/// With the part levels of the player's car.
MatchProfile Bot(const GameContext& game, ClientId id, UniqueId carId,
                 std::span<const std::string> taken = {}) {
    const ConfigDatabase& database = *game.configDatabase;
    MatchProfile bot{.clientId = id,
                     .publicId = UniqueId::Generate(),
                     .flagId = database.RandomFlag()->id,
                     .profileImageId = database.RandomProfileImage()->id,
                     .botDifficulty = 1.0f};
    // Copying the levels of the player's active car keeps a bot's parts level with the player's,
    // whichever car it drives.
    bot.selectedDeck.car = {carId, game.privateProfile->ActiveCar()->GetPartsAbsoluteLevel()};
    return MatchProfile::CreateBotProfile(database, std::move(bot), taken);
}

MatchConfig Config(const ConfigDatabase& database, UniqueId matchId, UniqueId tourId, int laps,
                   bool withAbilities) {
    // A copy, because enabled is changed below: writing to the database's own config would switch
    // abilities for versus races too.
    auto abilities =
        std::make_shared<GameData::AbilityConfig>(*database.GetGameData().Mode(GameMode::Versus).ability);
    abilities->enabled = withAbilities;
    return {GameMode::Tutorial, matchId, tourId, database.TutorialTrack()->id, std::move(abilities), laps};
}

}  // namespace

std::shared_ptr<ClientLocalMatch> IntroRace(const GameContext& game) {
    const ConfigDatabase& database = *game.configDatabase;
    OrderedMap<int, MatchProfile> bots;
    bots[0] = Bot(game, 1, TutorialConstants::CoachCarId);
    // Set after Bot returns, so that it replaces the name the profile was created with.
    bots[0].playerName = TutorialConstants::CoachName();
    // The coach holds slot 0, so the player is given slot 1, the last argument.
    return std::make_shared<ClientLocalMatch>(
        GetIntroStepPlayerDeck(database), database.TutorialTrack(),
        Config(database, TutorialConstants::IntroRaceTutorialMatchId, {}, 1, false), std::move(bots), 1);
}

std::shared_ptr<ClientLocalMatch> FirstRace(const GameContext& game) {
    const ConfigDatabase& database = *game.configDatabase;
    OrderedMap<int, MatchProfile> bots;
    std::vector<std::string> names;
    // Starts at 1 because the player takes slot 0; the number serves as both grid slot and client
    // id.
    for (ClientId slot = 1; slot <= FirstRaceBots; ++slot) {
        bots[slot] = Bot(game, slot, database.RandomCar(0)->id, names);
        // Each name goes into the list passed for the next bot, so that CreateBotProfile knows
        // which are taken.
        names.push_back(bots[slot].playerName);
    }
    return std::make_shared<ClientLocalMatch>(game.privateProfile->Deck(), database.TutorialTrack(),
                                              Config(database, TutorialConstants::FirstRaceTutorialMatchId,
                                                     database.GetFirstTour()->id, FirstRaceLaps, true),
                                              std::move(bots), 0);
}

}  // namespace velkor::TutorialMatches
