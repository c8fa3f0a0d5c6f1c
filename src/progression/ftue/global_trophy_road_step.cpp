#include "progression/ftue/global_trophy_road_step.h"

#include "metagame/profile/ftue_profile.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "screens/game/ftue_view_gadget_factory.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/home/top_bar_controller.h"

namespace velkor {

bool GlobalTrophyRoadStep::Ready(IGameState&, const StateParam&) {
    return TrophyRoadRewardAvailable() && _gameContext.ftueProfile->IsStepFinished("FirstOnlineMatchStep");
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

Task<> GlobalTrophyRoadStep::SetupTrophyRoad(IGameState&) {
    co_return;
}

}  // namespace velkor
