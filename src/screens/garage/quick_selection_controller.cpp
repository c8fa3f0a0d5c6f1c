/*
 * Runs the quick car picker: a button that opens a panel with two lists, cars ready to drive and
 * cars that need attention. The lists are built from the player's inventory when the panel opens
 * and after a resync. Pressing an owned car equips it, while pressing a locked one leads to its
 * unlock screen. Profile events have their own set of subscriptions, because a resync brings a new
 * profile and they must then be made again.
 */
#include "screens/garage/quick_selection_controller.h"

#include <algorithm>

#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

using CardModel = CarThumbnailView::ViewModel;

/// Stronger cars first, then lower tours; the sort is stable, so remaining ties keep inventory order.
void SortByPower(std::vector<CardModel>& cards) {
    std::ranges::stable_sort(cards, [](const CardModel& a, const CardModel& b) {
        if (a.powerRating != b.powerRating) return a.powerRating > b.powerRating;
        return a.tour < b.tour;
    });
}

}  // namespace

auto ViewControllerFactory::CreateQuickSelection() const -> Made<QuickSelectionController> {
    auto controller = std::make_shared<QuickSelectionController>(_uiContext);
    controller->Setup(_gameContext);
    return controller;
}

// The context is stored by address, so it must outlive the controller, and it must be set before
// UpdateVisibility reads the profile through it.
void QuickSelectionController::Setup(GameContext& gameContext) {
    _gameContext = &gameContext;
    UpdateVisibility();
}

// Sorts each car into one list or none. Owned and fuelled cars are available; owned cars short of
// fuel and locked cars the wallet can pay for need attention; other locked cars are left out.
QuickSelectionView::ViewModel QuickSelectionController::GetViewModel() const {
    const PrivateProfile& profile = *_gameContext->privateProfile;
    QuickSelectionView::ViewModel model;
    for (const auto& car : profile.inventory.GetAllCars()) {
        if (car->Owned() && !car->NeedsRefuelling()) {
            model.availableCars.push_back(
                CarThumbnailViewModelFactory::CarItemToViewModel(*_gameContext, *car));
        } else if (car->Owned() || car->CanUnlock(profile.userWallet)) {
            model.requireAtentionCars.push_back(
                CarThumbnailViewModelFactory::CarItemToViewModel(*_gameContext, *car));
        }
    }
    SortByPower(model.availableCars);
    SortByPower(model.requireAtentionCars);
    // Brings cars ready to unlock to the front. It has to follow the sort and be stable, so that
    // each group keeps its order by power: 900 to refuel, 700 and 500 to unlock become 700, 500,
    // 900.
    std::ranges::stable_partition(model.requireAtentionCars,
                                  [](const CardModel& card) { return card.Has(CardModel::ReadyForUnlock); });
    return model;
}

void QuickSelectionController::RegisterViewEvents() {
    _subscriptions += _view->ButtonClickedEvent.Subscribe([this] { OnShowButtonPress(); });
    _subscriptions += _view->HidePanelEvent.Subscribe([this] { OnHidePanel(); });
    _subscriptions += _view->ThumbnailPressedEvent.Subscribe(
        [this](const CardModel& card) { OnThumbnailPressedEvent(card); });
    // Belongs to the context, not the profile, so it stays valid when the profile is replaced.
    _subscriptions += _gameContext->OnResync.Subscribe([this] { OnResync(); });
    SubscribeProfileEvents();
}

void QuickSelectionController::SubscribeProfileEvents() {
    // Clearing first lets this run again after a resync without handling an event twice or
    // listening to the old profile.
    _profileSubscriptions.Clear();
    const PrivateProfile& profile = *_gameContext->privateProfile;
    _profileSubscriptions +=
        profile.inventory.OnItemOwnedChanged([this](const BaseItem&) { InventoryOnItemOwnedChanged(); });
    _profileSubscriptions += profile.OnCurrentCarChanged.Subscribe(
        [this](const std::shared_ptr<const CarItem>&) { CurrentCarChanged(); });
}

void QuickSelectionController::OnShowButtonPress() {
    _gameContext->menuAudioPlayer->MainClick();
    // Filled before it is shown, so the panel opens with current cars rather than those of its
    // last use.
    _view->Setup(GetViewModel());
    _view->ShowPanel();
}

void QuickSelectionController::OnHidePanel() {
    _gameContext->menuAudioPlayer->MainBack();
    _view->HidePanel();
}

void QuickSelectionController::OnThumbnailPressedEvent(const CardModel& card) {
    const PrivateProfile& profile = *_gameContext->privateProfile;
    // Pressing the car already in use does nothing, not even a sound.
    if (card.carId == profile.activeCarId) return;
    auto car = profile.FindCar(card.carId);
    // The card was made earlier, so its car may no longer be found in the profile.
    if (!car) return;
    if (!car->Owned()) return GotoUnlockView(std::move(car));

    // Only on the tour map does choosing a car also close the panel. The event needs both the old
    // and the new car, so it is sent before EquipCar changes the active one.
    if (_uiContext.navigator->CurrentState() == GameStateId::TourMap) {
        _gameContext->analytics->QuickSelectorTourMap(profile.activeCarId, car->GetUniqueId());
        OnHidePanel();
    }
    _gameContext->analytics->CarChange(car->GetUniqueId(), "QuickSelector");
    _gameContext->menuAudioPlayer->MainSelectCar();
    _gameContext->Actions().EquipCar(car->GetUniqueId());
    // The button also reflects the active car's fuel, which may differ for the new car.
    UpdateVisibility();
}

void QuickSelectionController::GotoUnlockView(std::shared_ptr<const CarItem> car) {
    auto param = std::make_shared<CarUpgradeStateParam>();
    param->car = std::move(car);
    // The master part stands for the whole car, which is what gets unlocked.
    param->part = CarPartIdentifier::master;
    _uiContext.navigator->PushState(GameStateId::CarUpgrade, std::move(param));
    _gameContext->menuAudioPlayer->MainClick();
    _view->HidePanel();
}

void QuickSelectionController::OnResync() {
    // The reconnect that comes before a resynchronisation replaced the profile.
    SubscribeProfileEvents();
    // Both the button and the lists are refreshed, as either may be out of date under the new
    // profile.
    UpdateVisibility();
    _view->Setup(GetViewModel());
}

void QuickSelectionController::UpdateVisibility() {
    const PrivateProfile& profile = *_gameContext->privateProfile;
    const auto cars = profile.inventory.GetAllCars();
    // Counts the same cars that GetViewModel would list, so the button and the panel agree.
    const auto choices = std::ranges::count_if(
        cars, [&profile](const auto& car) { return car->Owned() || car->CanUnlock(profile.userWallet); });
    const auto active = profile.ActiveCar();
    // The button needs more than one choice: with a single car there is nothing to switch to. The
    // second value is true only if there is an active car and it lacks fuel; the null test comes
    // first because there may be none.
    _view->UpdateButtonVisibility(choices > 1, active && active->NeedsRefuelling());
}

}  // namespace velkor
