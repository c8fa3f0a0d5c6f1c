/*
 * Holds the state table, the gallery, the navigator and the sample player to one another. The
 * plain tests read the tables alone; those on `ScreenGraphTest` sign the sample player in and
 * register the states with a navigator. Checks on the mock boards and the offers keep the pictures
 * telling of one player. The last two tests follow what stays behind when a state is left or the
 * cached views change.
 */
#include "screens/game/game_state_table.h"

#include "art/showroom/showroom_scenes.h"
#include "data/config_database.h"
#include "engine/io/content.h"
#include "engine/io/json.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "screens/gallery/sample_player.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_state.h"
#include "screens/game/view_cacher.h"
#include "screens/race/podium/podium_mocker.h"
#include "screens/race/podium/podium_state.h"
#include "tests/screens/screen_test_base.h"

namespace velkor {
namespace {

using enum GameStateId;

TEST(GameStateTableTest, KeepsTheOrderOfRegistration) {
    constexpr GameStateId Order[] = {Home,
                                     CarUpgrade,
                                     ModuleUpgrade,
                                     Cars,
                                     Store,
                                     HudTimeTrialState,
                                     Matchmaking,
                                     Workshop,
                                     Cards,
                                     TrackPreview,
                                     HudVersusState,
                                     Podium,
                                     RaceFinished,
                                     CarPresentation,
                                     RewardsSummary,
                                     TrophyRoad,
                                     Chest,
                                     NewCarUnlockedPromptState,
                                     CarLevelUpCelebration,
                                     OfferSummary,
                                     Leaderboards,
                                     PackChestDetails,
                                     Settings,
                                     Customization,
                                     TourMap};
    std::vector<GameStateId> registered;
    for (const GameStateRow& row : GameStateTable()) registered.push_back(row.id);
    // The comparison covers length and order, so a state added to the table or moved in it needs
    // the same change in `Order`.
    EXPECT_THAT(registered, testing::ElementsAreArray(Order));
}

TEST(GameStateTableTest, GalleryShowsEveryStateOnce) {
    std::vector<std::string> names;
    for (const GalleryEntry& entry : AllGalleryEntries()) names.push_back(entry.name);
    // A screen that nothing reaches and that shows nothing would be an empty picture.
    constexpr std::array Blank{GameStateId::Cards};
    // Each state needs one entry under its enum name, and a state in `Blank` needs none.
    for (const GameStateRow& row : GameStateTable())
        EXPECT_EQ(std::ranges::count(names, EnumName(row.id)), std::ranges::count(Blank, row.id) ? 0 : 1)
            << EnumName(row.id);
    // Sorting brings equal names together, which `adjacent_find` needs. This also covers entries
    // that are not states, which the loop above does not count.
    std::ranges::sort(names);
    EXPECT_EQ(std::ranges::adjacent_find(names), names.end()) << "two pictures would share a file";
}

class ScreenGraphTest : public ScreenTest {
public:
    ScreenGraphTest() {
        SignIn(SamplePlayer(game.configDatabase));
        // The navigator has to be in the context before the states are registered, as the next
        // line dereferences it.
        uiContext.navigator = std::make_shared<VelkorDrelmNavigator>(*fade, loading);
        RegisterGameStates(*uiContext.navigator, factory, cameras);
    }
};

TEST_F(ScreenGraphTest, SamplePlayerHasSomethingForEveryScreen) {
    const ProfileResponse reply = SamplePlayerReply(*game.configDatabase);
    EXPECT_GE(reply.profile.cars.size(), 3u);
    EXPECT_FALSE(reply.profile.offers.empty());
    EXPECT_FALSE(reply.profile.pendingChests.empty());
    EXPECT_FALSE(reply.profile.dailyDeals.deals.empty());
    ASSERT_TRUE(reply.profile.piggyBank);
    EXPECT_GT(reply.profile.piggyBank->fillPoints, 0);
    // Compares the league of her best trophies with that of a player at 0, so she must have
    // climbed out of the first one.
    EXPECT_NE(game.configDatabase->GetLeagueDataForTrophies(*reply.profile.playerTrophies.maxTrophies),
              game.configDatabase->GetLeagueDataForTrophies(0));
}

// The gallery's pictures show one player: the boards rank her with the trophies her cars hold, each car
// with trophies has raced for them, and no offer of hers sells a car that she already has.
TEST_F(ScreenGraphTest, TheSamplePlayerIsTheOneThatTheBoardsAndHerOffersTellOf) {
    const PrivateProfile& player = *game.privateProfile;
    for (const auto& car : player.inventory.GetAllCars()) {
        // Only cars that hold trophies need a race on record; a car at 0 may never have raced.
        if (player.playerTrophies.GetCarCurrentTrophies(car->GetUniqueId()) <= 0) continue;
        const auto stats = player.carsStats.find(car->GetUniqueId());
        // The search for a position count above 0 runs only once the car's stats are found.
        EXPECT_TRUE(stats != player.carsStats.end() &&
                    std::ranges::any_of(stats->second.racePosCount, [](int count) { return count > 0; }))
            << car->Data()->Title() << " holds trophies from no race";
    }
    for (const char* board : {"mocks/GetLeaderboardMock.json", "mocks/TimeRankingMock.json"}) {
        const Json rows = Json::Parse(Content::Read(board));
        // The two mock replies nest their members differently, one under `RankingInfo` and the
        // other under `Ranking`.
        const Json& members =
            rows.Contains("RankingInfo") ? rows["RankingInfo"]["Members"] : rows["Ranking"]["Members"];
        // A row without `IsRequestor` counts as another player's, so the key is looked for before
        // it is read.
        const auto own = std::ranges::find_if(members.Items(), [](const Json& row) {
            return row.Contains("IsRequestor") && row["IsRequestor"].AsBool();
        });
        ASSERT_NE(own, members.Items().end()) << board;
        EXPECT_EQ((*own)["Name"].AsString(), player.Name()) << board;
        EXPECT_EQ((*own)["Trophies"].AsInt(), player.TotalPlayerTrophies()) << board;
    }
    for (const auto& offer : player.Offers()) {
        for (const auto& reward : offer.rewards) {
            const auto car = game.configDatabase->GetCarFromBlueprintID(reward.id);
            // The lookup can give null, and only a blueprint reward sells a car, so both
            // conditions come before `Owned`.
            if (reward.type == RewardType::Blueprint && car)
                EXPECT_FALSE(player.FindCar(car->id)->Owned()) << car->Title();
        }
    }
}

TEST_F(ScreenGraphTest, AStateLeftWhileItsSceneLoadsNeverShows) {
    showroom::RegisterScenes();
    auto& navigator = dynamic_cast<VelkorDrelmNavigator&>(*uiContext.navigator);
    std::vector<GameStateId> presented;
    const Subscription reporting =
        navigator.OnGameStatePresented.Subscribe([&](GameStateId id) { presented.push_back(id); });
    const auto podium = std::make_shared<PodiumStateParam>(
        PodiumMocker::MockRace(*game.privateProfile, *game.configDatabase));

    // No step runs between the two calls, so the podium's scene has had no time to load when
    // Settings takes over. The 30 steps then give a late load the chance to finish, which must not
    // present the podium.
    navigator.GotoState(GameStateId::Podium, podium);
    navigator.GotoState(GameStateId::Settings);
    Step(30);

    // `PeekState` fetches the podium's state without navigating to it, so Settings is still the
    // current state in the last check.
    auto& left = dynamic_cast<AGameState&>(navigator.PeekState(GameStateId::Podium));
    EXPECT_FALSE(left.Active());
    EXPECT_TRUE(left.Controllers().empty());
    EXPECT_THAT(presented, testing::ElementsAre(GameStateId::Settings));
    EXPECT_TRUE(navigator.State().Active());
}

TEST_F(ScreenGraphTest, TheMenuKeepsOneOfEachMainScreenAndARaceNone) {
    const auto loader = std::make_shared<ResourcePoolViewLoader>();
    ViewCacher cacher(loader);

    cacher.CacheMenuViews();
    cacher.CacheMenuViews();
    // Fills that added up would give 22 views.
    EXPECT_EQ(loader->PooledViews(), 11) << "the second fill replaces the first";

    // Caching for the HUD empties the pool of the menu's views and leaves none of its own there.
    cacher.CacheHudViews();
    EXPECT_EQ(loader->PooledViews(), 0);
}

}  // namespace
}  // namespace velkor
