/*
 * Leads the player from the home screen to a trophy-road reward in two separate visits. The press
 * at home only clears the blocker and the hand, leaving the step incomplete, so that it can still
 * be ready when the trophy road is presented; the press there completes it.
 */
#include "progression/ftue/global_trophy_road_step.h"

#include "metagame/profile/ftue_profile.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "progression/trophy_road/trophy_road_controller.h"
#include "screens/game/ftue_view_gadget_factory.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/home/top_bar_controller.h"

namespace velkor {

// FirstOnlineMatchStep completes itself when a reward is within reach, which is what lets this
// step follow it.
bool GlobalTrophyRoadStep::Ready(IGameState&, const StateParam&) {
    return StepFinished("FirstOnlineMatchStep") && TrophyRoadRewardAvailable();
}

void GlobalTrophyRoadStep::Execute(IGameState& state, const StateParam&) {
    if (IsState(state, GameStateId::Home)) {
        SetupHome(state);
    } else if (IsState(state, GameStateId::TrophyRoad)) {
        SetupTrophyRoad(state);
    }
}

void GlobalTrophyRoadStep::SetupHome(IGameState& state) {
    const auto topBar = FindController<TopBarViewController>(state);
    if (!topBar || !_viewFactory) return;
    UIRect& road = topBar->TrophyRoadRect();
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        &road,
        [this] {
            DismissBlocker();
            HideHand();
        },
        [this, &road] { PointHandAt(road); }, {GetLocalizedString(key_road_home_msg_1)}, ""));
    AchievedLocation("Home_To_Road");
}

Task<> GlobalTrophyRoadStep::SetupTrophyRoad(IGameState& state) {
    const auto road = FindController<TrophyRoadController>(state);
    if (!road || !_viewFactory) co_return;
    // Nothing may be touched while the bar runs on from the last visit.
    PresentBlocker(_viewFactory->CreateInvisibleBlocker([] {}));
    // False means that Dispose cancelled the wait, and the walk-through ends here. The predicate
    // shares ownership of the controller, which therefore lives as long as it is polled.
    if (!co_await GetWaitUntilTrue([road] { return road->AnimationTimer() <= 0.0f; })) co_return;
    DismissBlocker();

    // With no prize left to point at, the step waits, incomplete, for the next visit.
    UIRect* reward = road->FirstAvailableRewardRect();
    if (!reward) {
        HideHand();
        co_return;
    }
    // Scrolls first, so that the reward is in view when the hand is sent to it.
    road->ForceScrollTo(*reward);
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        reward,
        [this] {
            // Cleared before Complete, which tells the controller: a blocker presented in answer
            // would otherwise be the one dismissed.
            DismissBlocker();
            HideHand();
            Complete();
        },
        [this, reward] { PointHandAt(*reward); }, {GetLocalizedString(key_road_reward_msg_1)},
        GetLocalizedString(key_road_reward_continue_1)));
}

}  // namespace velkor
