/*
 * Assembles the car level-up view from its child widgets and joins them to the view's own
 * interface. Data goes down: Setup gives each widget its part of the model. Clicks come back up:
 * the builder subscribes to the widgets' events and raises the matching event of the view. The
 * builder must run before Setup, because it fills the references that Setup follows.
 */
#include "screens/garage/car_level_up_view.h"

#include "screens/garage/flash_feedback.h"

namespace velkor {
namespace {

/// Raises `to` whenever `from` is raised.
Subscription Relay(Event<>& from, Event<>& to) {
    // The lambda keeps a reference to the target event, so that event must live as long as the
    // subscription does.
    return from.Subscribe([&to] { to(); });
}

}  // namespace

void CarLevelUpView::Setup(const CarLevelUpViewModel& model) {
    serviceView->Setup(model.serviceViewModel);
    carMakerView->Setup(model.carMakerViewModel);
    tourInfoView->Setup(model.tourInfoModel);
    levelUpView->Setup(model.levelUpModel);
    carStateView->Setup(model.carStateModel);
    carAbilitiesView->Setup(model.carAbilitiesModel);
}

// Kept apart from Setup, so refreshing the model does not play the flash.
void CarLevelUpView::FlashFeedback() {
    flashFeedback->Play();
}

void BuildCarLevelUpView(CarLevelUpView& view) {
    using namespace theme;
    // The vertical offset is negative because y grows upwards: the column hangs from the top left
    // corner, lowered by the room the top bar takes.
    const Node side = Column(Gap::Small, Widget(BuildTourInfoView).Into(view.tourInfoView),
                             Widget(BuildServiceView).Into(view.serviceView),
                             Widget(BuildCarAbilitiesView).Into(view.carAbilitiesView))
                          .AlignX(Align::Start)
                          .At(Anchor::TopLeft, {0.0f, -TopBarRoom});
    // The car state widget fills its parent because its dimming overlay and centred arrows are
    // laid out against its own area.
    OverScene(view, Widget(BuildFlashFeedback).Into(view.flashFeedback),
              Widget(BuildCarStateView).Into(view.carStateView).Fill(), side,
              Widget(BuildCarMakerView).Into(view.carMakerView).At(Anchor::Bottom),
              Widget(BuildLeveUpView).Into(view.levelUpView).At(Anchor::BottomRight));

    // The car maker panel and the car state both offer the customization; either raises the one event.
    view.carMakerView->customizationButton->SetActive(false);
    // The relays come after the layout, since they reach into widgets whose references the layout
    // has just bound.
    view.relays += Relay(view.levelUpView->OnUnlockClicked, view.OnUnlockClicked);
    view.relays += Relay(view.levelUpView->OnLevelUpClicked, view.OnLevelUpClicked);
    view.relays += Relay(view.levelUpView->OnGetBlueprintsClicked, view.OnGetBlueprintsClicked);
    view.relays += Relay(view.carStateView->OnEquipClicked, view.OnEquipClicked);
    view.relays += Relay(view.carStateView->OnCycleLeft, view.OnCycleLeft);
    view.relays += Relay(view.carStateView->OnCycleRight, view.OnCycleRight);
    view.relays += Relay(view.carStateView->OnCustomizationButtonClicked, view.OnCustomizationClicked);
    view.relays += Relay(view.serviceView->OnRefuelClicked, view.OnRefuelClicked);
    view.relays += Relay(view.carAbilitiesView->OnEMPClicked, view.OnEMPClicked);
    view.relays += Relay(view.carAbilitiesView->OnSpikesClicked, view.OnSpikesClicked);
    view.relays += Relay(view.carAbilitiesView->OnNitroClicked, view.OnNitroClicked);
    // Shares its target with the car state's relay above, so a subscriber to the view needs one
    // handler for both sources.
    view.relays += Relay(view.carMakerView->OnCustomizationButtonClicked, view.OnCustomizationClicked);
}

}  // namespace velkor
