/*
 * Covers the records around a match: bot profiles and names, decks built from a profile, analytics
 * counters and replays. The profile and deck cases work on data from the database alone. The
 * analytics case also lets world time pass, and the replay case steps a client race and reads the
 * states it kept back as JSON.
 */
#include "engine/io/json_mapping.h"
#include "race/match/intro_deck.h"
#include "tests/race/race_test_base.h"

namespace velkor {
namespace {

using MatchRecordsTest = RaceTest;

TEST_F(MatchRecordsTest, ABotGetsAsManyAbilitiesAsItsCarsLevelAllows) {
    int lastPower = 0;
    for (const auto& [level, abilities] : {std::pair{0, 1u}, {1, 2u}, {5, 3u}}) {
        MatchProfile profile;
        profile.selectedDeck.car.id = database->Cars()[0]->id;
        for (const auto part : GetAllCarParts()) profile.selectedDeck.car.partLevels[part] = level;
        const MatchProfile bot = MatchProfile::CreateBotProfile(*database, profile);

        EXPECT_THAT(database->GetGameData().config->global.racerNames, testing::Contains(bot.playerName));
        // std::exchange stores this power and returns the previous one, so power must rise from
        // level to level; the first round compares with 0.
        EXPECT_GT(bot.selectedDeck.power, std::exchange(lastPower, bot.selectedDeck.power));
        EXPECT_EQ(PlayerDeck(bot.selectedDeck, *database).Abilities().size(), abilities);
    }
}

TEST_F(MatchRecordsTest, TheBotsOfARaceAreCalledByNamesThatNoneOfTheOthersHas) {
    const std::vector<std::string>& names = database->GetGameData().config->global.racerNames;
    // Stops the test here on a short list, as names.end() - 1 and names.back() need at least one
    // name.
    ASSERT_GE(names.size(), 8u);
    std::vector<std::string> taken(names.begin(), names.end() - 1);
    // With one name left, each draw has to give it; twenty draws make it very unlikely that a
    // generator ignoring the list passes by luck.
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(MatchProfile::GenerateName(*database, taken), names.back());
    taken.push_back(names.back());
    EXPECT_THAT(names, testing::Contains(MatchProfile::GenerateName(*database, taken))) << "all are taken";
}

TEST_F(MatchRecordsTest, TheIntroDeckIsAStockCarWithoutAbilities) {
    const PlayerDeck deck = GetIntroStepPlayerDeck(*database);
    EXPECT_EQ(deck.Car()->Data()->config->name, "coupe");
    EXPECT_EQ(deck.Car()->GetPartsAbsoluteLevel(), StockPartLevels());
    EXPECT_TRUE(deck.Abilities().empty());
}

TEST_F(MatchRecordsTest, ADeckNeedsAKnownCarAndAbilitiesButNotKnownLooks) {
    MatchProfile::Deck deck;
    deck.paintId = UniqueId::Generate();
    EXPECT_THROW(PlayerDeck(deck, *database), std::out_of_range);
    deck.car.id = database->Cars()[0]->id;
    // The paint id is still unknown, yet the deck is built: an unknown paint becomes null, while
    // an unknown car or ability throws.
    EXPECT_EQ(PlayerDeck(deck, *database).Car()->activePaint, nullptr);
    deck.abilities = {UniqueId::Generate()};
    EXPECT_THROW(PlayerDeck(deck, *database), std::out_of_range);
}

TEST_F(MatchRecordsTest, AnalyticsCountOneCollisionASecondAndNoticeAReconnection) {
    RaceAnalytics::CarAnalytics car;
    Run(2.0);
    car.AddDynamicCollision();
    // The hits fall about 2.0, 2.6 and 3.2 seconds into the test. The two static ones are 0.6
    // seconds apart, and only one of them may count.
    for (int i = 0; i < 2; ++i) {
        Run(0.6);
        car.AddStaticCollision();
    }
    EXPECT_EQ(car.totalDynamicCollision, 1);
    EXPECT_EQ(car.totalStaticCollision, 1);

    RaceAnalytics::RaceQuality quality;
    // The two runs of 490 add up to 980, so they stay below the limit only if each reset starts
    // the count again.
    for (const auto& [idleFrames, reconnected] : {std::pair{490, false}, {490, false}, {510, true}}) {
        for (int i = 0; i < idleFrames; ++i) quality.IncrementIdleTime();
        quality.ResetIdleTime();
        EXPECT_EQ(quality.reconnected, reconnected);
    }
}

TEST_F(MatchRecordsTest, AReplayRunsOnItsRecordedTimesAndKeepsOnlyTheLocalCarsStates) {
    struct Replay : IMatchDependencyInjection {
        std::shared_ptr<ICarStateKeeperMap> StateKeeperMap() const override { return keepers; }
        std::shared_ptr<INetTimeSampler> GetNetTimeSampler() const override {
            return std::make_shared<ReplayNetTimeSampler>(std::make_shared<std::vector<UserInput>>(
                std::vector<UserInput>{{.tick = 1, .timeStamp = 7.0f}, {.tick = 3, .timeStamp = 9.0f}}));
        }
        // Handed out by shared pointer, so the race fills the same map that the test reads
        // afterwards.
        std::shared_ptr<LocalCarStateKeeperMap> keepers = std::make_shared<LocalCarStateKeeperMap>();
    } replay;
    auto& race = CreateRace(MakeSetup(RaceRole::OnlineClient));
    race.SetupSimulationDependencies(replay);
    race.AddLocalPlayerCar(11, Driver(), 0, 0.0f);
    race.AddCar(12, Driver(), 1);
    Step(3);

    const Json map = ToJson(*replay.keepers)["map"];
    EXPECT_EQ(map.Size(), 1u);
    std::vector<float> times;
    for (const Json& state : map["11"]["states"].Items())
        times.push_back(FromJson<float>(state["Timestamp"]));
    // Tick 2 has no recorded input and keeps the 7.0 of tick 1; tick 3 brings 9.0.
    EXPECT_THAT(times, testing::ElementsAre(7.0f, 7.0f, 9.0f));
}

}  // namespace
}  // namespace velkor
