#include "progression/ftue/navigation_steps.h"

#include "data/config_database.h"
#include "data/race/tour_data.h"
#include "engine/scene/waits.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/private_profile.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "progression/tour_map/tour_map_controller.h"
#include "screens/game/ftue_view_gadget_factory.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/game/view_controller_factory.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/bottom_bar_view.h"
#include "screens/matchmaking/matchmaking_view_controller.h"
#include "screens/popups/change_name_pop_up.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

template <class TController>
std::shared_ptr<TController> Find(IGameState& state) {
    auto* screen = dynamic_cast<AGameState*>(&state);
    return screen ? screen->FindController<TController>() : nullptr;
}

bool IsState(IGameState& state, GameStateId id, UIContext& ui) {
    return &state == &ui.navigator->PeekState(id);
}

}  // namespace

// The name.

void SetNameStep::RegisterEvents() {
    _nameChanged = _gameContext.privateProfile->OnNameChanged.Subscribe(
        [this](const std::string& name) { OnNameChanged(name); });
}

bool SetNameStep::Ready(IGameState&, const StateParam&) {
    return _gameContext.ftueProfile->IsStepFinished("StageUpStep");
}

void SetNameStep::Execute(IGameState& state, const StateParam&) {
    if (IsState(state, GameStateId::Home, _uiContext)) SetupHome();
}

void SetNameStep::SetupHome() {
    if (!_viewFactory) return;
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        nullptr, [] {},
        [this] {
            DismissBlocker();
            _popUp = _gameContext.factory->CreateChangeNamePopUp(true);
            _uiContext.popUpManager->ShowPopUp(_popUp);
        },
        {std::string(key_home_msg_1)}, ""));
    AchievedLocation("At_Home");
    OnNameChangedDelegate = [this] {
        _popUp = nullptr;
        Complete();
    };
}

void SetNameStep::OnNameChanged(const std::string&) {
    if (OnNameChangedDelegate) OnNameChangedDelegate();
}

void SetNameStep::Dispose() {
    AFTUEStep::Dispose();
    if (const auto popUp = std::exchange(_popUp, nullptr);
        popUp && _uiContext.popUpManager->IsShowing(*popUp))
        _uiContext.popUpManager->Back();
    OnNameChangedDelegate = nullptr;
}

// The first online race.

void FirstOnlineMatchStep::RegisterEvents() {
    _raceCount = _gameContext.privateProfile->OnRaceCountChanged.Subscribe([this](int) { Complete(); });
}

bool FirstOnlineMatchStep::Ready(IGameState&, const StateParam&) {
    return _gameContext.ftueProfile->IsStepFinished("SetNameStep");
}

void FirstOnlineMatchStep::Execute(IGameState& state, const StateParam&) {
    if (TrophyRoadRewardAvailable()) {
        Complete();
        return;
    }
    if (IsState(state, GameStateId::Home, _uiContext)) {
        SetupHome(state);
    } else if (IsState(state, GameStateId::TourMap, _uiContext)) {
        if (auto map = Find<TourMapController>(state)) SetupMap(std::move(map));
    } else if (IsState(state, GameStateId::Matchmaking, _uiContext)) {
        SetupMatchmaking(state);
    }
}

void FirstOnlineMatchStep::SetupHome(IGameState& state) {
    const auto bar = Find<BottomBarController>(state);
    if (!bar || !_viewFactory) return;
    UIRect& play = bar->FindMatchButton().GetRect();
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        play, play,
        [this] {
            DismissBlocker();
            HideHand();
        },
        [this, &play] { PointHandAt(play); }, {std::string(key_home_msg_1)},
        std::string(key_home_continue_1)));
}

Task<> FirstOnlineMatchStep::SetupMap(std::shared_ptr<TourMapController> map) {
    if (!_viewFactory) co_return;
    _cancellationTokenSource = std::make_unique<CancellationSource>();
    const CancellationToken token = _cancellationTokenSource->Token();
    map->FTUEPopUpWaitForClick = true;
    PresentBlocker(_viewFactory->CreateInvisibleBlocker([] {}));
    co_await Until([&] { return token.IsCancellationRequested() || map->IsActiveTourAnimationOver(); });
    if (token.IsCancellationRequested()) co_return;
    DismissBlocker();
    map->FTUEPopUpWaitForClick = false;

    UIRect& tour = map->GetActiveTourRect();
    PresentBlocker(_viewFactory->CreateTutorialCaptureClickBlocker(
        tour,
        [this, map] {
            HideHand();
            if (const auto first = _gameContext.configDatabase->GetFirstTour()) map->OnTourClicked(first->id);
        },
        [this, &tour] { PointHandAt(tour); }, {std::string(key_map_msg_1)}, std::string(key_map_continue_1)));
    co_await Until([&] { return token.IsCancellationRequested() || map->IsTourPopUpActive(); });
    if (token.IsCancellationRequested()) co_return;
    DismissBlocker();

    UIRect& play = map->GetPlayRect();
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        play, play,
        [this] {
            DismissBlocker();
            HideHand();
        },
        [this, &play] { PointHandAt(play); }, {}, ""));
    AchievedLocation("TourMap_Race_Call");
}

void FirstOnlineMatchStep::SetupMatchmaking(IGameState& state) {
    if (const auto matchmaking = Find<MatchmakingViewController>(state)) matchmaking->DisableBack();
}

bool FirstOnlineMatchStep::TrophyRoadRewardAvailable() const {
    return _gameContext.privateProfile->AnyRewardAvailableOnTrophyRoad();
}

bool FirstOnlineMatchStep::CheckCompleteness() {
    if (!TrophyRoadRewardAvailable()) return false;
    Complete();
    return true;
}

void FirstOnlineMatchStep::Dispose() {
    AFTUEStep::Dispose();
    if (const auto source = std::exchange(_cancellationTokenSource, nullptr)) source->Cancel();
}

}  // namespace velkor
