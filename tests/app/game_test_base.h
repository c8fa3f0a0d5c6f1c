#pragma once

#include "metagame/profile/private_profile.h"
#include "rehearsal/rehearsal.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/metagame/offline_player.h"
#include "tests/ui/ui_driver.h"

namespace velkor {

/// The whole game, played through its input. It steers by itself; see `Rehearsal`.
class GameTest : public WorldTest {
public:
    static constexpr double LongestRaceSeconds = 400.0;

    explicit GameTest(int cars = 6) : game(world, cars) {}

    bool Reaches(GameStateId screen, double limit = LongestRaceSeconds) {
        return RunUntil([&] { return game.Screen() == screen; }, limit);
    }
    bool Shows(std::string_view text, double limit = 60.0) {
        return RunUntil([&] { return ui.Shows(text); }, limit);
    }
    bool RacesFor(float seconds) {
        return RunUntil([&] { return game.Race() && game.Race()->CurrentState().raceTime > seconds; });
    }

    /// Presses the key, once the button that it stands for is within reach.
    void EnterWhenItComes(std::string_view button) {
        ASSERT_TRUE(RunUntil([&] { return ui.CanClick(button); })) << button;
        ui.TapKey(Key::Enter);
    }

    const PrivateProfile& Profile() const { return *game.Client().Game().privateProfile; }

    Rehearsal game{world};
    UIDriver ui{world, [this] { Step(); }};

private:
    Subscription _backstage =
        world.On(Phase::EndOfFrame).Subscribe([this] { game.StepBackstage(frameSeconds); });
};

}  // namespace velkor
