/*
 * Runs a tutorial-mode race against bots and checks that it has no effect on the player's record.
 * The game first starts a time trial of its own, which brings up the client and the profile;
 * Replace then clears that race away and starts a local match in its place. Bot makes the
 * opponents for the grid from the catalogue and the player's own part levels.
 */
#include "data/config_database.h"
#include "data/match/match_profile.h"
#include "race/match/versus_match.h"
#include "screens/match/client_local_match.h"
#include "tests/app/game_test_base.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LocalMatchTest : public GameTest {
public:
    /// In place of the series' own race, on a track that racers share.
    void Replace(GameMode mode, OrderedMap<int, MatchProfile> grid) {
        GameClient& client = game.Client();
        GameContext& context = client.Game();
        // The old race must be off the stage before the new match is built and started.
        Await(client.ClearStage(0.0f));
        const ConfigDatabase& database = *context.configDatabase;
        const auto track = database.GetFirstTour()->config->tracks.front().trackId;
        MatchConfig config =
            VersusMatchConfig(database, UniqueId::Generate(), FirstTourWith(database, track), track);
        // The versus settings serve as a base; mode and laps are overwritten before the match
        // takes the config.
        config.gameMode = mode;
        config.numberOfLaps = 1;
        context.clientMatch = std::make_shared<ClientLocalMatch>(Profile().Deck(), database.Tracks()[track],
                                                                 config, std::move(grid), 0);
        context.clientMatch->StartGame(client.UI(), context, {});
    }

    MatchProfile Bot() const {
        const ConfigDatabase& database = *game.Client().Game().configDatabase;
        MatchProfile bot{.publicId = UniqueId::Generate(),
                         .flagId = database.RandomFlag()->id,
                         .profileImageId = database.RandomProfileImage()->id,
                         .botDifficulty = 1.0f};
        bot.selectedDeck.car = {database.Cars()[0]->id, Profile().ActiveCar()->GetPartsAbsoluteLevel()};
        return MatchProfile::CreateBotProfile(database, std::move(bot));
    }
};

TEST_F(LocalMatchTest, ATutorialRaceOfNoScriptNumbersItsCarsFromElevenAndGivesNoRewards) {
    game.Start({.mode = RaceSeries::Mode::TimeTrial});
    ASSERT_TRUE(RacesFor(0.0f));
    const int races = Profile().RaceCount();
    const int trophies = Profile().TotalPlayerTrophies();
    Replace(GameMode::Tutorial, {{1, Bot()}, {2, Bot()}});
    // Two bots and the player make three cars; waiting for all of them keeps the ids from being
    // read early.
    ASSERT_TRUE(RunUntil([&] { return game.Race() && game.Race()->AllCars().size() == 3; }));
    std::vector<ClientId> ids;
    for (const auto& [id, car] : game.Race()->AllCars()) ids.push_back(id);
    EXPECT_THAT(ids, ElementsAre(11, 12, 13));

    ASSERT_TRUE(Reaches(GameStateId::Podium));
    EXPECT_EQ(Profile().TotalPlayerTrophies(), trophies);
    EXPECT_EQ(Profile().RaceCount(), races);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
}  // namespace velkor
