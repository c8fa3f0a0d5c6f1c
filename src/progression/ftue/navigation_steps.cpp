/*
 * Walks a new player through choosing a name, the first online race, the car's abilities and the
 * social pages. Ready reads the profile, and Execute picks what to show by the state presented.
 * The record of finished steps puts the name after StageUpStep and the race after the name, while
 * the other two steps wait for a car level and a race count. Completion comes from a profile
 * event, from a callback of the screen or, for the abilities, as soon as the hint is up.
 */
#include "progression/ftue/navigation_steps.h"

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/race/tour_data.h"
#include "foundation/text/formatting.h"
#include "metagame/profile/ftue_profile.h"
#include "metagame/profile/private_profile.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "progression/tour_map/tour_map_controller.h"
#include "screens/game/ftue_view_gadget_factory.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/car_level_up_controller.h"
#include "screens/home/bottom_bar_controller.h"
#include "screens/home/bottom_bar_view.h"
#include "screens/home/top_bar_controller.h"
#include "screens/matchmaking/matchmaking_view_controller.h"
#include "screens/popups/change_name_pop_up.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

// The name.

void SetNameStep::RegisterEvents() {
    // Needs a profile to be present. The subscription alone completes nothing: a name change
    // counts once SetupHome has set the delegate.
    _nameChanged = _gameContext.privateProfile->OnNameChanged.Subscribe(
        [this](const std::string& name) { OnNameChanged(name); });
}

bool SetNameStep::Ready(IGameState&, const StateParam&) {
    return StepFinished("StageUpStep");
}

void SetNameStep::Execute(IGameState& state, const StateParam&) {
    if (IsState(state, GameStateId::Home)) SetupHome();
}

void SetNameStep::SetupHome() {
    if (!_viewFactory) return;
    // The gems that the name earns are named before they arrive, or they appear unexplained.
    const int gems = Paid(_gameContext.configDatabase->HardCurrencyData()->id);
    // The amount is the sum of the step's hard-currency rewards: entries of 20 and 30 give the
    // paid message with 50, and none gives the plain message.
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        nullptr, [] {},
        [this] {
            DismissBlocker();
            // Kept in the member so that Dispose can close the pop-up if the step ends while it is
            // open.
            _popUp = _gameContext.factory->CreateChangeNamePopUp(true);
            _uiContext.popUpManager->ShowPopUp(_popUp);
        },
        {gems > 0 ? GetLocalizedString(key_home_msg_1_paid, Utils::FormatNumber(gems))
                  : GetLocalizedString(key_home_msg_1)},
        ""));
    AchievedLocation("At_Home");
    OnNameChangedDelegate = [this] {
        // Let go before Complete, which reaches Dispose through FinishStep. Dispose then finds no
        // pop-up and does not call Back on the one in which the name was just entered.
        _popUp = nullptr;
        Complete();
    };
}

void SetNameStep::OnNameChanged(const std::string&) {
    if (OnNameChangedDelegate) OnNameChangedDelegate();
}

void SetNameStep::Dispose() {
    AFTUEStep::Dispose();
    // The member is emptied before Back runs, so a nested call would find nothing left to close.
    // The check matters because Back names no pop-up: once this one has gone, the call could close
    // something else.
    if (const auto popUp = std::exchange(_popUp, nullptr);
        popUp && _uiContext.popUpManager->IsShowing(*popUp))
        _uiContext.popUpManager->Back();
    // A name changed later, from any other place, no longer completes the step.
    OnNameChangedDelegate = nullptr;
}

// The first online race.

void FirstOnlineMatchStep::RegisterEvents() {
    _raceCount = _gameContext.privateProfile->OnRaceCountChanged.Subscribe(
        [this](int count) { RaceCountChanged(count); });
}

// The count itself is ignored: any change announced completes the step, whichever screen is
// showing.
void FirstOnlineMatchStep::RaceCountChanged(int) {
    Complete();
}

bool FirstOnlineMatchStep::Ready(IGameState&, const StateParam&) {
    return StepFinished("SetNameStep");
}

void FirstOnlineMatchStep::Execute(IGameState& state, const StateParam&) {
    // With a reward already within reach the race need not be taught. Completing here, on any
    // state, opens the way for GlobalTrophyRoadStep, which asks for both this step and a reward.
    if (TrophyRoadRewardAvailable()) {
        Complete();
        return;
    }
    if (IsState(state, GameStateId::Home)) {
        SetupHome(state);
    } else if (IsState(state, GameStateId::TourMap)) {
        if (auto map = FindController<TourMapController>(state)) SetupMap(std::move(map));
    } else if (IsState(state, GameStateId::Matchmaking)) {
        SetupMatchmaking(state);
    }
}

void FirstOnlineMatchStep::SetupHome(IGameState& state) {
    const auto bar = FindController<BottomBarController>(state);
    if (!bar || !_viewFactory) return;
    // The same button is passed twice here and is also what the hand points at. The press clears
    // the hints but does not complete the step; the race count does that later.
    UIRect& play = bar->FindMatchButton().GetRect();
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        play, play,
        [this] {
            DismissBlocker();
            HideHand();
        },
        [this, &play] { PointHandAt(play); }, {GetLocalizedString(key_home_msg_1)},
        GetLocalizedString(key_home_continue_1)));
}

// The map is taken by value because the coroutine outlives its caller: the copy in its frame keeps
// the controller alive across both waits.
Task<> FirstOnlineMatchStep::SetupMap(std::shared_ptr<TourMapController> map) {
    if (!_viewFactory) co_return;
    map->FTUEPopUpWaitForClick = true;
    PresentBlocker(_viewFactory->CreateInvisibleBlocker([] {}));
    // The tour is pointed at once its animation is over, so its rectangle is read only then.
    if (!co_await GetWaitUntilTrue([map] { return map->IsActiveTourAnimationOver(); })) co_return;
    DismissBlocker();
    map->FTUEPopUpWaitForClick = false;

    UIRect& tour = map->GetActiveTourRect();
    // This blocker captures the click, so the callback has to pass it on to the map itself. It
    // hides the hand but leaves the blocker up until the tour's pop-up is active.
    PresentBlocker(_viewFactory->CreateTutorialCaptureClickBlocker(
        tour,
        [this, map] {
            HideHand();
            if (const auto first = _gameContext.configDatabase->GetFirstTour()) map->OnTourClicked(first->id);
        },
        [this, &tour] { PointHandAt(tour); }, {GetLocalizedString(key_map_msg_1)},
        GetLocalizedString(key_map_continue_1)));
    // This wait takes over the cancellation source from the first, which has ended, so Dispose now
    // reaches this one.
    if (!co_await GetWaitUntilTrue([map] { return map->IsTourPopUpActive(); })) co_return;
    DismissBlocker();

    UIRect& play = map->GetPlayRect();
    // No message is given this time; the hand alone points out the button.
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
    // The player is kept in the search, since the step is completed by a change of the race count.
    if (const auto matchmaking = FindController<MatchmakingViewController>(state)) matchmaking->DisableBack();
}

// Applies the same test as the start of Execute and tells the caller whether the step was
// completed by it.
bool FirstOnlineMatchStep::CheckCompleteness() {
    if (!TrophyRoadRewardAvailable()) return false;
    Complete();
    return true;
}

// The car's abilities.

bool SpikesStep::Ready(IGameState&, const StateParam&) {
    const auto car = _gameContext.privateProfile->ActiveCar();
    // Without an active car the step is not ready. Level 1 is not enough; level 2 is the first
    // that passes.
    return car && car->GetCurrentAbsoluteLevel(CarPartIdentifier::master) > 1;
}

void SpikesStep::Execute(IGameState& state, const StateParam&) {
    if (IsState(state, GameStateId::CarUpgrade)) SetupCarUpgrade(state);
}

void SpikesStep::SetupCarUpgrade(IGameState& state) {
    const auto levelUp = FindController<CarLevelUpViewController>(state);
    if (!levelUp || !_viewFactory) return;
    // The press may come after the step is done and another step holds a blocker of its own.
    auto own = std::make_shared<std::weak_ptr<IViewController>>();
    // The callback is written before the blocker exists, so it captures a shared holder that is
    // filled in afterwards. The holder is weak: a strong pointer would have the blocker own itself
    // through its own callback and never be freed.
    auto blocker =
        std::dynamic_pointer_cast<IViewController>(_viewFactory->CreateTutorialClickAnywhereBlocker(
            levelUp->GetAbilitiesRect(), [this, own] { DismissBlocker(*own); }, [] {},
            {GetLocalizedString(key_emp_msg_1)}, ""));
    *own = blocker;
    // The later Complete cancels waits but dismisses no blocker, which is why the hint can outlast
    // the step.
    PresentBlocker(std::move(blocker));
    // The hint stays until the player taps; the step is done as soon as it has been seen.
    Complete();
}

// The game's social pages.

bool SocialMediaStep::Ready(IGameState&, const StateParam&) {
    // A count equal to RacesBefore is not enough; it takes one race more.
    return _gameContext.privateProfile->RaceCount() > RacesBefore;
}

void SocialMediaStep::Execute(IGameState& state, const StateParam&) {
    if (IsState(state, GameStateId::Home)) SetupHome(state);
}

void SocialMediaStep::SetupHome(IGameState& state) {
    const auto topBar = FindController<TopBarViewController>(state);
    if (!topBar) return;
    // The top bar shows this tip itself, so neither a blocker nor the view factory is involved.
    topBar->ShowSocialMediaTip([this] { Complete(); });
    AchievedLocation("Home");
}

void SocialMediaStep::Complete() {
    FinishStep();
    // Must follow FinishStep, because the report is sent only if the record already holds the step
    // as done.
    ReportCompletion();
    _ftueContext.controller->OnStepCompleted(*this);
}

}  // namespace velkor
