/*
 * Runs the screen of a single car, where the player unlocks it, levels it up, equips it, refuels
 * it or steps to another. BuildModel gathers the view's data from the profile and the config, and
 * Setup draws it and keeps the context, car and garage visual that the click handlers use later.
 * Buying goes through Purchase, which waits for the purchase flow and then leads to the
 * presentation or celebration screen. Nothing is redrawn after an action: the handlers navigate or
 * open a pop-up, and only a reconnect sets up the same controller again.
 */
#include "screens/garage/car_level_up_controller.h"

#include <fmt/format.h>

#include "art/cars/car_art.h"
#include "art/showroom/garage_car_visual_controller.h"
#include "data/config_database.h"
#include "data/store/prices.h"
#include "metagame/economy/player_actions.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "progression/tour_map/tour_details_pop_up.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/garage_purchase_flow.h"
#include "screens/garage/get_items_pop_ups.h"
#include "screens/home/refuel_pop_up.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr float PresentationTransitionSeconds = 0.25f;

// Progress is worked out for a car that is not owned too, but the panel is displayed only for an
// owned one.
TourInfoModel TourModel(const GameContext& gameContext, const CarItem& car) {
    const int trophies = gameContext.privateProfile->playerTrophies.GetCarCurrentTrophies(car.GetUniqueId());
    TourInfoModel model = TourProgress(*gameContext.privateProfile->GetCarTour(car.GetUniqueId()), trophies);
    model.display = car.Owned();
    return model;
}

// Chooses what the purchase panel offers: level up, unlock, or get blueprints. With 12 of 20
// blueprints on a car not yet owned, the amount reads "12/20", the tip says 8 are missing and the
// bar is filled to 0.6.
LevelUpModel OfferModel(const GameContext& gameContext, const CarItem& car) {
    const ConfigDatabase& database = *gameContext.configDatabase;
    const UserWallet& wallet = gameContext.privateProfile->userWallet;
    LevelUpModel model{.levelText = LocalizedText("level_up.level_acronym",
                                                  car.GetCurrentLevel(CarPartIdentifier::master) + 1)};
    // A maxed car has only its level text, and every other field keeps its default. This return
    // has to stay ahead of the price, which is dereferenced below.
    if (car.Owned() && car.IsPartMaxed(CarPartIdentifier::master)) return model;

    const auto price = car.Owned() ? car.GetNextPartUpgrade(CarPartIdentifier::master) : car.GetUnlockCost();
    const auto [id, need] =
        Utils::GetFirstCurrencyCostByType(*price, CurrencyType::Blueprint, database.Currencies());
    const int have = wallet.GetCurrencyAmount(id);
    model.blueprintsAmountText = fmt::format("{}/{}", have, need);
    if (!car.Owned()) {
        // The singular text takes no number, so it fits only when exactly one blueprint is
        // missing, as with 19 of 20.
        model.unlockTipText = need - have == 1 ? LocalizedText("level_up.unlock_tip_singular")
                                               : LocalizedText("level_up.unlock_tip_plural", need - have);
    }
    // Only blueprints count here: soft currency is a price, which the purchase tests.
    constexpr CurrencyType promised[] = {CurrencyType::Blueprint};
    // Upgrading and unlocking have separate rules, so ownership picks the question here just as it
    // picked the price above.
    const bool ready =
        car.Owned()
            ? PurchaseRules::CanUpgradeCarPart(car, CarPartIdentifier::master,
                                               gameContext.privateProfile->Record(), database, promised)
                  .Done()
            : PurchaseRules::CanUnlockCar(car, gameContext.privateProfile->Record(), database, promised)
                  .Done();
    if (ready) {
        model.state = car.Owned() ? LevelUpModel::States::LevelUp : LevelUpModel::States::Unlock;
        model.softCost =
            Utils::GetFirstCurrencyCostByType(*price, CurrencyType::Soft, database.Currencies()).second;
    } else {
        model.state = LevelUpModel::States::GetBlueprints;
        // The cast keeps the fraction, which integer division would cut to 0. A need of 0 is
        // skipped to avoid dividing by it, and the clamp holds the bar at full when the player has
        // more than needed.
        if (need > 0) model.barFill = std::clamp(static_cast<float>(have) / need, 0.0f, 1.0f);
    }
    return model;
}

// An owned car can only be equipped, or offers nothing when it is already the active one. The
// description of how to unlock is filled in only for a car not owned.
CarStateModel StateModel(const GameContext& gameContext, const CarItem& car) {
    using States = CarStateModel::States;
    if (car.Owned())
        return {car.GetUniqueId() == gameContext.privateProfile->activeCarId ? States::None : States::Equip};
    // This is the same test OfferModel makes for a car not owned, so ReadyToUnlock here goes with
    // its Unlock state. Change both together, or the two panels will disagree.
    constexpr CurrencyType promised[] = {CurrencyType::Blueprint};
    const bool blueprintsHeld = PurchaseRules::CanUnlockCar(car, gameContext.privateProfile->Record(),
                                                            *gameContext.configDatabase, promised)
                                    .Done();
    return {blueprintsHeld ? States::ReadyToUnlock : States::Locked, car.Data()->CarUnlockDescription()};
}

/// Every car by tier, then the strongest it can become first; ties keep inventory order.
std::vector<std::shared_ptr<const CarItem>> CycleOrder(const GameContext& gameContext) {
    auto cars = gameContext.privateProfile->inventory.GetAllCars();
    const CarPartsData& parts = gameContext.configDatabase->GetCarPartsData();
    // The list is sorted anew on each step, so equal cars must not trade places between presses,
    // and the stable sort ensures that for an unchanged inventory. Cars of tier 1, 2 and 1 with
    // maxed powers 300, 900 and 500 come out as 500, 300, 900.
    std::ranges::stable_sort(cars, [&parts](const auto& a, const auto& b) {
        if (a->Data()->config->tier != b->Data()->config->tier)
            return a->Data()->config->tier < b->Data()->config->tier;
        // Power is compared at maxed attributes, so levelling a car up does not move it in the
        // order.
        return parts.GetPower(a->MaxedAttributes()) > parts.GetPower(b->MaxedAttributes());
    });
    return cars;
}

std::shared_ptr<CarUpgradeStateParam> CarScreenOf(std::shared_ptr<const CarItem> car) {
    auto param = std::make_shared<CarUpgradeStateParam>();
    param->car = std::move(car);
    param->part = CarPartIdentifier::master;
    return param;
}

}  // namespace

// This controller is constructed from the UI context alone, so it does not go through Make, which
// also passes the game context and calls Init. Setup supplies the rest.
auto ViewControllerFactory::CreateCarLevelUpViewController(std::shared_ptr<const CarItem> car,
                                                           IGarageCarVisualController& garageCar) const
    -> Made<CarLevelUpViewController> {
    auto controller = std::make_shared<CarLevelUpViewController>(_uiContext);
    controller->Setup(_gameContext, std::move(car), garageCar);
    return controller;
}

// Works from its arguments alone. The tour's click handler needs the controller, so Setup adds it
// afterwards.
CarLevelUpViewModel CarLevelUpViewController::BuildModel(const GameContext& gameContext,
                                                         const std::shared_ptr<const CarItem>& carItem) {
    const CarItem& car = *carItem;
    return {
        .serviceViewModel = {car.Owned(), carItem},
        .carMakerViewModel = CarMakerModelFactory::CreateModel(CarMakerModelType::Regular, gameContext, car),
        .tourInfoModel = TourModel(gameContext, car),
        .levelUpModel = OfferModel(gameContext, car),
        .carStateModel = StateModel(gameContext, car),
        .carAbilitiesModel = CarAbilitiesModel::ForCar(car),
    };
}

// Called by the factory and again by Resync, so subscriptions do not belong here: they would pile
// up with each reconnect. The members are stored before the model is built, because BuildModel is
// given the stored car.
void CarLevelUpViewController::Setup(GameContext& gameContext, std::shared_ptr<const CarItem> car,
                                     IGarageCarVisualController& garageCar) {
    _gameContext = &gameContext;
    _selectedCar = std::move(car);
    _garageCar = &garageCar;
    CarLevelUpViewModel model = BuildModel(gameContext, _selectedCar);
    model.tourInfoModel.onTourClicked = [this] { ShowTourDetails(); };
    _view->Setup(model);
}

void CarLevelUpViewController::Present(bool wasOnScreen) {
    AViewController::Present(wasOnScreen);
    // The car and its looks are set on every presentation, and before the instance is shown, since
    // the garage visual is shared and may last have been given another car.
    _garageCar->SetCarVisual(*_selectedCar->Data(), LooksOf(*_selectedCar));
    _garageCar->ShowCarVisualInstance();
}

void CarLevelUpViewController::Dismiss() {
    AViewController::Dismiss();
    _garageCar->HideCarVisualInstance();
}

// Setup must have run before this, because the reconnect event is reached through the stored game
// context.
void CarLevelUpViewController::RegisterViewEvents() {
    CarLevelUpView& view = *_view;
    _subscriptions += view.OnUnlockClicked.Subscribe([this] { Purchase(PurchaseType::Unlock); });
    _subscriptions += view.OnLevelUpClicked.Subscribe([this] { Purchase(PurchaseType::LevelUp); });
    _subscriptions += view.OnGetBlueprintsClicked.Subscribe([this] { GetBlueprints(); });
    _subscriptions += view.OnEquipClicked.Subscribe([this] { Equip(); });
    _subscriptions += view.OnRefuelClicked.Subscribe([this] { Refuel(); });
    _subscriptions += view.OnCycleLeft.Subscribe([this] { Cycle(-1); });
    _subscriptions += view.OnCycleRight.Subscribe([this] { Cycle(1); });
    _subscriptions += view.OnCustomizationClicked.Subscribe([this] { Customization(); });
    // The abilities only explain themselves; their buttons do nothing more.
    _subscriptions += view.OnEMPClicked.Subscribe([] {});
    _subscriptions += view.OnSpikesClicked.Subscribe([] {});
    _subscriptions += view.OnNitroClicked.Subscribe([] {});
    _subscriptions += _gameContext->OnResync.Subscribe([this] { Resync(); });
}

Task<> CarLevelUpViewController::Purchase(PurchaseType type) {
    // The coroutine's own reference keeps the controller alive across the wait, so the members
    // used after it still exist.
    const auto self = Share(this);  // the store may answer after the screen has gone
    // A reconnect during the wait can replace the selected car, so the item whose price is being
    // paid is held here separately.
    const auto car = _selectedCar;
    GameContext& game = *_gameContext;
    const auto buyable = type == PurchaseType::Unlock ? car->GetUnlockCost()
                                                      : car->GetNextPartUpgrade(CarPartIdentifier::master);
    // Without a next upgrade or an unlock cost there is nothing to buy, and the click ends
    // silently.
    if (!buyable) co_return;
    const auto [softId, softPrice] =
        Utils::GetFirstCurrencyCostByType(*buyable, CurrencyType::Soft, game.configDatabase->Currencies());
    GaragePurchase purchase{.buyable = buyable,
                            .actionName = "upgrade your car",
                            // A price without soft currency has no soft shortfall to name.
                            .shortCurrency = game.configDatabase->Currencies().Get(softId),
                            .shortPrice = softPrice};
    const GaragePurchaseResult result =
        co_await GaragePurchaseFlow::Buy(game, _uiContext, std::move(purchase));
    // With any other result this method stops without a sound, analytics or a change of screen.
    if (result != GaragePurchaseResult::Bought) co_return;
    game.menuAudioPlayer->MainClick();
    type == PurchaseType::Unlock ? UnlockSuccess() : LevelUpSuccess();
}

// Runs only once the purchase has reported Bought. The analytics event carries the number of owned
// cars in the inventory at that point.
void CarLevelUpViewController::UnlockSuccess() {
    const auto owned = std::ranges::count_if(_gameContext->privateProfile->inventory.GetAllCars(),
                                             [](const auto& car) { return car->Owned(); });
    _gameContext->analytics->CarUnlocked(_selectedCar->GetUniqueId(), static_cast<int>(owned));
    auto param = std::make_shared<CarPresentationStateParam>();
    param->car = _selectedCar;
    _uiContext.navigator->PushStateWithTransition(GameStateId::CarPresentation, PresentationTransitionSeconds,
                                                  std::move(param), nullptr, true);
}

void CarLevelUpViewController::LevelUpSuccess() {
    // The level is sent as stored, counted from 0, so it is one lower than the number on the
    // screen.
    _gameContext->analytics->CarUpgradeLevel(_selectedCar->GetUniqueId(),
                                             _selectedCar->GetCurrentLevel(CarPartIdentifier::master));
    _view->FlashFeedback();
    auto param = std::make_shared<CarLevelUpCelebrationStateParam>();
    param->car = _selectedCar;
    _uiContext.navigator->GotoState(GameStateId::CarLevelUpCelebration, std::move(param));
}

void CarLevelUpViewController::GetBlueprints() {
    _gameContext->menuAudioPlayer->MainClick();
    _uiContext.popUpManager->ShowPopUp(_gameContext->factory->CreateGetBlueprintsController(_selectedCar));
}

void CarLevelUpViewController::Equip() {
    _gameContext->analytics->CarChange(_selectedCar->GetUniqueId(), "CarScreen");
    _gameContext->menuAudioPlayer->MainSelectCar();
    _gameContext->Actions().EquipCar(_selectedCar->GetUniqueId());
    // The screen is entered again with the same car, because nothing else here would redraw the
    // equip button's state.
    _uiContext.navigator->GotoState(GameStateId::CarUpgrade, CarScreenOf(_selectedCar));
}

void CarLevelUpViewController::Refuel() {
    _gameContext->menuAudioPlayer->MainClick();
    // The pop-up's answer is ignored, as this screen has nothing to do with it.
    _uiContext.popUpManager->ShowPopUp(
        _gameContext->factory->CreateNoFuelController(_selectedCar->GetUniqueId(), [](bool) {}));
}

void CarLevelUpViewController::ShowTourDetails() {
    _gameContext->menuAudioPlayer->MainClick();
    const auto tour = _gameContext->privateProfile->GetCarTour(_selectedCar->GetUniqueId());
    _uiContext.popUpManager->ShowPopUp(
        _gameContext->factory->CreateTourDetailsPopUpController(tour->id, _selectedCar->GetUniqueId()));
}

void CarLevelUpViewController::Cycle(int step) {
    _gameContext->menuAudioPlayer->MainClickMinor();
    const auto cars = CycleOrder(*_gameContext);
    if (cars.empty()) return;
    const auto found = std::ranges::find(cars, _selectedCar->GetUniqueId(), &CarItem::GetUniqueId);
    const int count = static_cast<int>(cars.size());
    const int index = found == cars.end() ? (step < 0 ? 0 : -1) : static_cast<int>(found - cars.begin());
    // In C++ the remainder of a negative number is negative, so count is added before the second
    // remainder. With 5 cars, stepping left from 0 gives -1, then 4. A single car leads back to
    // itself.
    const auto param = CarScreenOf(cars[static_cast<size_t>(((index + step) % count + count) % count)]);
    // Both calls take the same param, so it must not be moved into the first.
    _uiContext.navigator->GotoState(GameStateId::CarUpgrade, param);
    _uiContext.navigator->UpdateStateParam(param);
}

void CarLevelUpViewController::Customization() {
    auto param = std::make_shared<CustomizationStateParam>();
    param->tabToOpen = CustomizationType::Paint;
    // The car is passed by its id, which still finds it after a reconnect has replaced the items.
    param->selectedCarId = _selectedCar->GetUniqueId();
    _gameContext->menuAudioPlayer->MainClick();
    _uiContext.navigator->PushState(GameStateId::Customization, std::move(param));
}

// Finds the same car by id in the new profile and draws it through Setup. If it is no longer
// there, the screen keeps the old item and its last model.
void CarLevelUpViewController::Resync() {
    // The reconnect replaced the profile, and with it every car item.
    if (auto car = _gameContext->privateProfile->FindCar(_selectedCar->GetUniqueId()))
        Setup(*_gameContext, std::move(car), *_garageCar);
}

}  // namespace velkor
