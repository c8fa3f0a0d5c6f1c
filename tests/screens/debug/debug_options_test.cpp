/*
 * Exercises the tester's debug options: toggles that build a container for their group on demand,
 * and containers that report changes to a panel. `DebugOptions::Current` gives one shared object,
 * the same before and after `Init`. A container takes its contexts from `Init`, and the gameplay
 * input group takes its starting values from the game's calibration.
 */
#include "screens/debug/debug_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/input/input_calibration_data.h"
#include "screens/game/game_context.h"
#include "ui/framework/ui_context.h"

namespace velkor {
namespace {

TEST(DebugOptionsTest, EachToggleMakesItsGroupWhenFirstShown) {
    World world;
    DebugOptions& options = DebugOptions::Current();
    for (CheatsGroup group : EnumValues<CheatsGroup>) {
        CheatsToggleBase& toggle = options.Toggle(group);
        EXPECT_FALSE(toggle.Show());
        toggle.SetShow(true);
        EXPECT_TRUE(toggle.Show());
        EXPECT_EQ(toggle.Container(), nullptr) << "before the contexts are known";
    }

    GameContext game;
    UIContext ui;
    options.Init(game, game.ftue, ui);
    EXPECT_EQ(&DebugOptions::Current(), &options);
    for (CheatsGroup group : EnumValues<CheatsGroup>) {
        SCOPED_TRACE(EnumName(group));
        CheatsToggleBase& toggle = options.Toggle(group);
        // `Init` starts the toggles afresh: each was left on by the loop above, yet reads as off
        // here and holds no container until it is shown.
        EXPECT_FALSE(toggle.Show());
        EXPECT_EQ(toggle.Container(), nullptr);

        toggle.SetShow(true);
        CheatsContainerBase* shown = toggle.Container();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->gameContext, &game);
        EXPECT_EQ(shown->uiContext, &ui);
        EXPECT_EQ(shown->ftueContext, &game.ftue);

        toggle.SetShow(false);
        toggle.SetShow(true);
        EXPECT_EQ(toggle.Container(), shown) << "a tester's settings outlast hiding the group";
    }
    EXPECT_NE(dynamic_cast<TrainingCheatsContainer*>(options.Toggle(CheatsGroup::Training).Container()),
              nullptr);
    EXPECT_NE(dynamic_cast<MatchRecordCheatsContainer*>(options.Toggle(CheatsGroup::MatchRecord).Container()),
              nullptr);
}

TEST(DebugOptionsTest, GameplayInputGroupStartsFromTheGamesSteering) {
    World world;
    InputCalibrationData calibration;
    // The three times differ from one another, so a value copied into the wrong field would show.
    calibration.leftRightData.singleInputMaxTime = 0.7f;
    calibration.leftRightData.bothInputMaxTime = 1.3f;
    calibration.leftRightData.noInputMaxTime = 0.4f;
    // Three curves make 2 a valid index, the last one.
    calibration.leftRightData.curves.resize(3);
    calibration.leftRightData.SetCurrentCurveIndex(2);
    GameContext game;
    game.inputCalibration = std::make_shared<InputCalibrationData>(calibration);
    UIContext ui;
    DebugOptions& options = DebugOptions::Current();
    options.Init(game, game.ftue, ui);

    CheatsToggleBase& toggle = options.Toggle(CheatsGroup::GameplayInput);
    toggle.SetShow(true);
    auto* input = dynamic_cast<GameplayInputCheatsContainer*>(toggle.Container());
    ASSERT_NE(input, nullptr);
    // This compares pointers: the container shares the game's calibration object and does not hold
    // a copy.
    EXPECT_EQ(input->InputData(), game.inputCalibration);
    EXPECT_EQ(input->LeftRightInputCurveIndex(), 2);
    EXPECT_EQ(input->LeftRightSingleInputMaxTime(), 0.7f);
    EXPECT_EQ(input->LeftRightBothInputMaxTime(), 1.3f);
    EXPECT_EQ(input->LeftRightNoInputMaxTime(), 0.4f);
}

TEST(CheatsContainerTest, TellsThePanelOfEachPropertyThatChanges) {
    TrainingCheatsContainer training;
    std::vector<std::string> changed;
    Subscription heard = training.PropertyChanged.Subscribe(
        [&](CheatsContainerBase&, const std::string& name) { changed.push_back(name); });

    // A setter reports only a real change. The repeated 2 is silent, `engine` is the part already
    // chosen at the start, and the gearbox starts at level 0, so seven calls give four notes.
    training.SetCarIndex(2);
    training.SetCarIndex(2);
    training.SetPart(CarPartIdentifier::engine);
    training.SetPart(CarPartIdentifier::brake);
    training.SetAbsoluteLevel(CarPartIdentifier::gearbox, 0);
    training.SetAbsoluteLevel(CarPartIdentifier::gearbox, 4);
    training.SetTrackIndex(1);

    EXPECT_THAT(changed, testing::ElementsAre("carIndex", "part", "absoluteLevels", "trackIndex"));
    EXPECT_EQ(training.AbsoluteLevels().at(CarPartIdentifier::gearbox), 4);
    // The levels hold an entry for each car part, although only the gearbox was set.
    EXPECT_EQ(training.AbsoluteLevels().size(), GetAllCarParts().size());
}

}  // namespace
}  // namespace velkor
