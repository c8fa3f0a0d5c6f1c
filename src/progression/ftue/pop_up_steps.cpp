/*
 * Runs two tutorial steps tied to pop-ups, one for refuelling and one for the tour promotion.
 * Refuelling takes two passes over the same check of the active car: on the tour map a press asks
 * for the refuel, and on the refuel pop-up the rewards are paid at set-up and the confirm press
 * completes the step. The promotion step shows one message and completes once it has been read.
 */
#include "progression/ftue/pop_up_steps.h"

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "foundation/text/formatting.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "progression/tour_map/tour_map_controller.h"
#include "progression/tour_promotion/tour_promotion_pop_up.h"
#include "screens/game/ftue_view_gadget_factory.h"
#include "screens/game/game_context.h"
#include "screens/game/game_state.h"
#include "screens/home/refuel_pop_up.h"
#include "ui/framework/ftue_highlight_area.h"

namespace velkor {

// Out of fuel.

bool OutOfFuelStep::ActiveCarNeedsRefuelling() const {
    const PrivateProfile& profile = *_gameContext.privateProfile;
    const auto car = profile.ActiveCar();
    return car && ProgressRules::OutOfFuelStepApplies(*car, profile.activeCarId);
}

bool OutOfFuelStep::Ready(IGameState&, const StateParam&) {
    return ActiveCarNeedsRefuelling();
}

void OutOfFuelStep::Execute(IGameState& state, const StateParam&) {
    // Ready does not look at the state, so the screen is chosen here; anywhere but the tour map
    // the step does nothing.
    if (!IsState(state, GameStateId::TourMap)) return;
    if (auto map = FindController<TourMapController>(state)) SetupMap(std::move(map));
}

Task<> OutOfFuelStep::SetupMap(std::shared_ptr<TourMapController> map) {
    if (!_viewFactory) co_return;
    // Covers the map with an empty press callback until the tour animation is over, so that the
    // hint frames areas that have come to rest.
    PresentBlocker(_viewFactory->CreateInvisibleBlocker([] {}));
    if (!co_await GetWaitUntilTrue([map] { return map->IsActiveTourAnimationOver(); })) co_return;
    DismissBlocker();
    UIRect& refuel = map->GetRefuelRect();
    // The press is captured and does not reach the map's own button, so the callback has to call
    // OnRefuelClicked. It also holds the map, whose rectangle the hand callback only refers to.
    PresentBlocker(_viewFactory->CreateTutorialCaptureClickBlocker(
        map->GetServiceRect(), [map] { map->OnRefuelClicked(); }, [this, &refuel] { PointHandAt(refuel); },
        {GetLocalizedString(key_home_msg_1)}, ""));
    AchievedLocation("TourMap_To_PopUp");
}

bool OutOfFuelStep::Ready(IViewController& popUp) {
    return dynamic_cast<NoFuelPopupController*>(&popUp) && ActiveCarNeedsRefuelling();
}

void OutOfFuelStep::Execute(IViewController& popUp) {
    // The reference cast throws on any other pop-up, so Ready must have accepted this one first.
    SetupNoFuelPopup(dynamic_cast<NoFuelPopupController&>(popUp));
}

void OutOfFuelStep::SetupNoFuelPopup(NoFuelPopupController& popUp) {
    // Opened from the map's hint, or some other way with nothing to dismiss.
    DismissBlocker();
    HideHand();
    if (_viewFactory) {
        UIRect& confirm = popUp.GetConfirmRect();
        FTUEHighlightArea& area = popUp.GetPopUpHighlightArea();
        area.Setup();
        // Here the press goes through to the confirm button, which does the buying; the callback
        // only clears the tutorial and completes the step.
        PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
            area.GetRect(), confirm,
            [this] {
                DismissBlocker();
                HideHand();
                Complete();
            },
            [this, &confirm] { PointHandAt(confirm); }, {GetLocalizedString(key_home_msg_2)}, ""));
    }
    // Before the confirm press, so the refill that the player is about to buy is covered.
    PayRewards();
}

void OutOfFuelStep::Complete() {
    FinishStep();
    ReportCompletion();
    _ftueContext.controller->OnStepCompleted(*this);
}

// The tour promotion.

bool TourPromotionPopUpStep::Ready(IViewController& popUp) {
    return dynamic_cast<TourPromotionPopUpController*>(&popUp) != nullptr;
}

void TourPromotionPopUpStep::Execute(IViewController&) {
    if (!_viewFactory) return;
    // The coins that reading it pays are named here, or they arrive over the pop-up unexplained.
    const int coins = Paid(_gameContext.configDatabase->SoftCurrencyData()->id);
    // With no target to frame, the second callback waits for the Continue button instead of
    // running at once, so the step completes after the message is read.
    PresentBlocker(_viewFactory->CreateTutorialByPassClickBlocker(
        nullptr, [] {},
        [this] {
            DismissBlocker();
            AFTUEStep::Complete();
        },
        {coins > 0 ? GetLocalizedString(key_tour_promotion_popup_msg_1_paid, Utils::FormatNumber(coins))
                   : GetLocalizedString(key_tour_promotion_popup_msg_1)},
        ""));
}

}  // namespace velkor
