/*
 * Turns the player's inventory into cards grouped by tier, hands them to the view, and opens the
 * upgrade screen for a pressed card. Setup stores the game context and fills the view; a resync
 * runs the same BuildModel again, so the model is rebuilt whole rather than patched. Setup has to
 * come first, because event registration and the handlers read the stored context.
 */
#include "screens/garage/car_selection_controller.h"

#include <algorithm>

#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "services/audio/menu_audio_player.h"
#include "ui/framework/navigator.h"

namespace velkor {

auto ViewControllerFactory::CreateCarSelection() const -> Made<CarSelectionController> {
    auto controller = std::make_shared<CarSelectionController>(_uiContext);
    controller->Setup(_gameContext);
    return controller;
}

CarSelectionModel CarSelectionController::BuildModel(const GameContext& gameContext) {
    const auto cars = gameContext.privateProfile->inventory.GetAllCars();
    const CarPartsData& parts = gameContext.configDatabase->GetCarPartsData();
    const auto tierOf = [](const auto& car) { return car->Data()->config->tier; };
    // With no cars, max_element would return the end iterator, which must not be dereferenced, so
    // -1 stands in and the loop below runs zero times.
    const int highest = cars.empty() ? -1 : tierOf(*std::ranges::max_element(cars, {}, tierOf));
    CarSelectionModel model;
    for (int tier = 0; tier <= highest; ++tier) {
        std::vector<std::shared_ptr<const CarItem>> inTier;
        std::ranges::copy_if(cars, std::back_inserter(inTier),
                             [&](const auto& car) { return tierOf(car) == tier; });
        // By what each car can become, so that the roster reads the same as the player levels up.
        std::ranges::stable_sort(inTier, std::greater{}, [&parts](const auto& car) {
            return parts.GetPower(car->MaxedAttributes());
        });
        // Indexing creates the entry even when inTier is empty: with cars in tiers 0 and 2 only,
        // tier 1 still gets an empty list.
        auto& cards = model.CarsByTier[tier];
        for (const auto& car : inTier)
            cards.push_back(CarThumbnailViewModelFactory::CarItemToViewModel(gameContext, *car));
    }
    return model;
}

void CarSelectionController::Setup(GameContext& gameContext) {
    _gameContext = &gameContext;
    _view->Setup(BuildModel(gameContext));
}

void CarSelectionController::RegisterViewEvents() {
    _subscriptions += _gameContext->OnResync.Subscribe([this] { OnResync(); });
    _subscriptions += _view->OnThumbnailPressed.Subscribe([this](UniqueId id) { OnThumbnailPressed(id); });
}

void CarSelectionController::OnThumbnailPressed(UniqueId carId) {
    _gameContext->menuAudioPlayer->MainClick();
    auto param = std::make_shared<CarUpgradeStateParam>();
    // Looked up by id at the moment of the press, so the item comes from the current profile and
    // not from the model.
    param->car = _gameContext->privateProfile->FindCar(carId);
    param->part = CarPartIdentifier::master;
    _uiContext.navigator->PushState(GameStateId::CarUpgrade, std::move(param));
}

}  // namespace velkor
