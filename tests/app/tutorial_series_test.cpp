#include "app/game_client.h"
#include "app/race_series.h"
#include "car/car.h"
#include "foundation/text/localizer.h"
#include "metagame/profile/private_profile.h"
#include "screens/match/client_local_match.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/screens/race/pupil.h"
#include "tests/ui/ui_driver.h"

namespace velkor {
namespace {

std::vector<std::string> Tips(std::vector<std::string> names) {
    for (std::string& name : names) name = LocalizedText("tutorial." + name);
    return names;
}

class TutorialSeries : public WorldTest {
public:
    /// Null between races.
    AGameController* Race() {
        const auto* match = dynamic_cast<ClientLocalMatch*>(client.Game().clientMatch.get());
        return match ? match->GameController() : nullptr;
    }

    bool PlayUntil(const std::function<bool()>& condition) {
        const auto play = [&] {
            const bool hasCars = Race() && !Race()->AllCars().empty();
            pupil.Play(hasCars ? Race()->AllCars().begin()->second.Get() : nullptr);
            return condition();
        };
        return RunUntil(play, 240.0);
    }

    UIDriver ui{world, [this] { Step(); }};
    Pupil pupil{ui};
    GameClient& client = GameClient::Start(0);
};

TEST_F(TutorialSeries, ANewPlayerOnTheKeyboardGetsThroughEveryTipToThePodium) {
    RaceSeries::Start(client, {.mode = RaceSeries::Mode::Intro});
    ASSERT_TRUE(PlayUntil([&] { return ui.IsVisible("Tip"); }));
    EXPECT_EQ(Race()->AllCars().size(), 2u);
    const int racesBefore = client.Game().privateProfile->RaceCount();

    ASSERT_TRUE(PlayUntil([&] { return Race() && Race()->AllCars().size() == 6; }));
    EXPECT_EQ(std::exchange(pupil.tips, {}),
              Tips({"welcome", "speed", "steer_keys", "brake_ahead", "brake", "keep_braking", "race_coach"}));

    ASSERT_TRUE(PlayUntil([&] { return !Race(); }));
    EXPECT_EQ(pupil.tips, Tips({"first_race", "energy", "energy_use", "energy_building", "nitro", "nitro_use",
                                "first_lap"}));
    EXPECT_EQ(client.Game().privateProfile->RaceCount(), racesBefore + 1);
    EXPECT_TRUE(RunUntil([&] { return ui.Shows("Starter Chest"); }));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace velkor
