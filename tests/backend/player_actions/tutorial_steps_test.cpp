#include "tests/backend/player_actions/player_actions_test_base.h"

namespace velkor {
namespace {

/// Each step of the tutorial whose trace the record keeps, before it and with it: the game pays a step only
/// once the record shows it, as the backend does, so that neither side pays alone.
TEST_F(PlayerActionsTest, AStepOfTheTutorialIsPaidOnBothSidesOnlyOnceTheRecordShowsIt) {
    using Evidence = std::function<void(PlayerActionsTest&)>;
    using Act = std::function<void(PlayerActionsTest&, PlayerActions&)>;
    struct Row {
        std::string step;
        Evidence stored;  ///< what the backend's record comes to show before the game signs in
        Act played;       ///< or what the game does first
    };
    // In this order, each row's evidence short of the next.
    std::vector<Row> rows = {
        {"FirstRaceStep", nullptr,
         [](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.PayTutorialStep("IntroStep")); }},
        {"SetNameStep", nullptr,
         [](PlayerActionsTest&, PlayerActions& actions) { Expect(actions.ChangeName("Ana Ruiz")); }},
    };
    for (TutorialStepTrace& trace : TutorialStepTraces()) {
        rows.push_back(
            {trace.step,
             [almost = std::move(trace.almost), done = std::move(trace.done)](PlayerActionsTest& test) {
                 if (almost) almost(test);
                 done(test);
             },
             nullptr});
    }
    for (const Row& row : rows) {
        Run({row.step + " not shown yet", nullptr,
             [step = row.step](PlayerActionsTest&, PlayerActions& actions) {
                 EXPECT_FALSE(actions.PayTutorialStep(step).Done());
                 actions.CompleteTutorialStep(step);
                 EXPECT_FALSE(actions.Profile().ftueProfile.IsStepFinished(step));
             }});
        Run({row.step + " shown", row.stored, [&row](PlayerActionsTest& test, PlayerActions& actions) {
                 if (row.played) row.played(test, actions);
                 Expect(actions.PayTutorialStep(row.step));
                 actions.CompleteTutorialStep(row.step);
             }});
        EXPECT_THAT(Stored(PublicId()).profile.ftue.completedSteps, testing::Contains(row.step));
    }
}

}  // namespace
}  // namespace velkor
