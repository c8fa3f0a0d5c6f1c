/*
 * Runs the screen of one module: it shows the module, buys its next step and redraws after a
 * purchase or a reconnect. A press on the upgrade button starts Buy, which waits for the purchase
 * flow and hands a success to OnUpgradeSuccess. SetupInternal is the one place that changes the
 * car, the part and the view together. Car items do not outlast their profile, so after a wait or
 * a resync the car is looked up again by its id.
 */
#include "screens/garage/module_upgrade_controller.h"

#include "art/cars/car_art.h"
#include "art/showroom/garage_car_visual_controller.h"
#include "data/config_database.h"
#include "data/store/prices.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/garage_purchase_flow.h"
#include "screens/garage/get_items_pop_ups.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {

auto ViewControllerFactory::CreateModuleUpgrade(std::shared_ptr<const CarItem> car, CarPartIdentifier part,
                                                IGarageCarVisualController& garageCar) const
    -> Made<ModuleUpgradeViewController> {
    auto controller = std::make_shared<ModuleUpgradeViewController>(_uiContext);
    controller->Setup(_gameContext, std::move(car), part, garageCar);
    return controller;
}

void ModuleUpgradeViewController::Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car,
                                        CarPartIdentifier part, IGarageCarVisualController& garageCar) {
    _gameContext = &gameContext;
    // Held as a plain pointer and used at each Present, so the garage car must outlive this
    // controller's time on screen.
    _garageCar = &garageCar;
    SetupInternal(std::move(car), part);
}

void ModuleUpgradeViewController::SetupInternal(std::shared_ptr<const CarItem> car, CarPartIdentifier part) {
    // The view model is made before the move below, which leaves the car parameter null.
    _view->Setup(ModuleUpgradeViewModel::For(*_gameContext, *car, part));
    _car = std::move(car);
    _part = part;
}

void ModuleUpgradeViewController::Present(bool wasOnScreen) {
    AViewController::Present(wasOnScreen);
    // The car stays on its stand beside the panel: an empty turntable reads as a car gone.
    _garageCar->SetCarVisual(*_car->Data(), LooksOf(*_car));
    _garageCar->ShowCarVisualInstance();
}

void ModuleUpgradeViewController::RegisterViewEvents() {
    _subscriptions += _view->OnClosePressed.Subscribe([this] { Close(); });
    _subscriptions += _view->OnGetUpgradeKitPressed.Subscribe([this] { ShowGetUpgradeKitPopUp(); });
    _subscriptions += _view->OnUpgradePressed.Subscribe([this] { Buy(_car, _part); });
    _subscriptions += _gameContext->OnResync.Subscribe([this] { Resync(); });
}

// The car and the part are taken by value and so live in the coroutine's frame. A resync during
// the wait may replace _car, yet the purchase goes on with the item that was shown at the press.
Task<> ModuleUpgradeViewController::Buy(std::shared_ptr<const CarItem> car, CarPartIdentifier part) {
    const auto self = Share(this);  // the store may answer after the screen has gone
    GameContext& game = *_gameContext;
    const auto buyable = car->GetNextPartUpgrade(part);
    // Without a next step for the part there is nothing to buy, and the press ends here without a
    // sound or a message.
    if (!buyable) co_return;
    const int softPrice =
        Utils::GetFirstCurrencyCostByType(*buyable, CurrencyType::Soft, game.configDatabase->Currencies())
            .second;
    const GaragePurchaseResult result =
        co_await GaragePurchaseFlow::Buy(game, _uiContext,
                                         {.buyable = buyable,
                                          .actionName = "upgrade module",
                                          .shortCurrency = game.configDatabase->SoftCurrencyData(),
                                          .shortPrice = softPrice,
                                          .showOtherShortfall = [this] { ShowKitSources(); }});
    // Any result other than Refused counts as bought, so a new result value that means failure
    // would have to be handled here too.
    if (result == GaragePurchaseResult::Refused) co_return;
    game.menuAudioPlayer->MainClick();
    OnUpgradeSuccess(car, part);
}

void ModuleUpgradeViewController::OnUpgradeSuccess(const std::shared_ptr<const CarItem>& car,
                                                   CarPartIdentifier part) {
    // A reconnect while the store took payment replaced every car item: show the profile's own.
    const auto current = _gameContext->privateProfile->FindCar(car->GetUniqueId());
    const auto shown = current ? current : car;
    // The level is read from the item about to be shown, not from the one passed in, which may
    // belong to the replaced profile.
    _gameContext->analytics->CarModuleUpgradeLevel(shown->GetUniqueId(), part, shown->GetCurrentLevel(part));
    _view->FlashFeedback();
    SetupInternal(shown, part);
}

void ModuleUpgradeViewController::Close() {
    _gameContext->menuAudioPlayer->MainBack();
    _uiContext.navigator->Back();
}

// Only the button's path plays the click. When the purchase flow reports a shortfall of kits, it
// calls ShowKitSources directly.
void ModuleUpgradeViewController::ShowGetUpgradeKitPopUp() {
    _gameContext->menuAudioPlayer->MainClick();
    ShowKitSources();
}

// The pop-up is created anew at each opening, from the car and part shown at that moment.
void ModuleUpgradeViewController::ShowKitSources() {
    _uiContext.popUpManager->ShowPopUp(_gameContext->factory->CreateGetUpgradeKitController(_car, _part));
}

void ModuleUpgradeViewController::Resync() {
    // The reconnect replaced the profile, and with it every car item.
    auto car = _gameContext->privateProfile->FindCar(_car->GetUniqueId());
    // The selected part survives the reconnect. If the new profile has no such car, the old item
    // is drawn again, so the screen is not left without one.
    SetupInternal(car ? car : _car, _part);
}

}  // namespace velkor
