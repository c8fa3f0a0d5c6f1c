#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "race/controllers/game_controller.h"
#include "tests/app/whole_game_test_base.h"

namespace velkor {
namespace {

using enum GameStateId;

/// What the player holds that a race and a chest change.
struct Holdings {
    int soft = 0;
    int hard = 0;
    int races = 0;
    int trophies = 0;
    size_t pendingChests = 0;

    static Holdings Of(const PrivateProfile& profile) {
        return {profile.SoftCurrency(), profile.HardCurrency(), profile.RaceCount(),
                profile.GetActiveCarTrophies(), profile.pendingChests.size()};
    }
    bool operator==(const Holdings&) const = default;
};

void PrintTo(const Holdings& held, std::ostream* out) {
    *out << "soft " << held.soft << ", hard " << held.hard << ", races " << held.races << ", trophies "
         << held.trophies << ", chests " << held.pendingChests;
}

class WholeGame : public WholeGameTest {
public:
    /// Taps through the screen's animations until it gives way.
    void TapThrough(GameStateId screen, std::string_view button) {
        ASSERT_TRUE(Reaches(screen));
        ASSERT_TRUE(RunUntil([&] {
            if (game().Screen() != screen) return true;
            if (ui().CanClick(button)) ui().Click(button);
            return false;
        })) << EnumName(screen);
    }
};

TEST_F(WholeGame, ANewPlayerRacesBotsOpensTheChestWonAndKeepsItAllAfterARestart) {
    ASSERT_TRUE(ReachesHome());
    const UniqueId player = Profile().publicId;
    const Holdings before = Holdings::Of(Profile());

    ui().Click("Play");
    ASSERT_TRUE(Reaches(TourMap));
    ASSERT_TRUE(RunUntil([&] { return ui().CanClick("tour_map.play"); }));
    ui().Click("tour_map.play");
    ASSERT_TRUE(Reaches(Matchmaking, 5.0));
    ASSERT_TRUE(RunUntil([&] { return game().PlayerCar() != nullptr; }, 30.0))
        << "the search window and a start";
    const auto& drivers = game().Race()->AllDrivers();
    EXPECT_EQ(
        drivers.size(),
        static_cast<size_t>(Client().Game().configDatabase->GetGameData().Mode(GameMode::Versus).maxPlayers));
    EXPECT_EQ(
        std::ranges::count_if(drivers, [&](const auto& entry) { return entry.second.publicId == player; }), 1)
        << "bots in every other seat";
    ASSERT_TRUE(Reaches(Podium, LongestRaceSeconds));

    ASSERT_TRUE(RunUntil([&] { return ui().CanClick("general.continue"); }));
    ui().Click("general.continue");
    TapThrough(Podium, "podium.claim");
    // A winner's chest opens, and its rewards are summed up before home.
    ASSERT_EQ(game().Screen(), Chest) << "a plain driver beats easy bots";
    TapThrough(Chest, "Tap area");
    TapThrough(RewardsSummary, "Continue");
    ASSERT_TRUE(ReachesHome());

    const Holdings won = Holdings::Of(Profile());
    EXPECT_EQ(won.races, before.races + 1);
    EXPECT_GT(won.trophies, before.trophies);
    EXPECT_GT(won.soft, before.soft) << "the chest's coins";
    EXPECT_EQ(won.pendingChests, before.pendingChests) << "the chest won is opened";

    Restart();
    ASSERT_TRUE(ReachesHome());
    EXPECT_EQ(Profile().publicId, player);
    EXPECT_EQ(Holdings::Of(Profile()), won) << "what the backend stored is what the game showed";
}

}  // namespace
}  // namespace velkor
