/*
 * Builds the table of garage screens and pop-ups that the gallery can open. The entries hold
 * functions that receive the game or the factory when they run, so a car is picked by a condition
 * from the profile of that moment and not by a fixed id. Screens get their car through a state
 * param and pop-ups through the factory's create calls. The quick switch and the car presentation
 * push their states themselves, the first because a button must be pressed afterwards.
 */
#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "engine/scene/waits.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_state.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/get_items_pop_ups.h"
#include "screens/garage/quick_selection_controller.h"
#include "ui/framework/navigator.h"

namespace velkor {
namespace {

using Factory = const ViewControllerFactory&;

/// The first car of the inventory that passes, or the active one.
std::shared_ptr<const CarItem> CarWhere(const GameContext& game,
                                        const std::function<bool(const CarItem&)>& test) {
    for (const auto& car : game.privateProfile->inventory.GetAllCars()) {
        if (test(*car)) return car;
    }
    // With no match the screen still gets a car, though not one that passes: a player who owns the
    // whole inventory sees the active car under CarUpgradeLocked.
    return game.privateProfile->ActiveCar();
}

std::function<StateParam(GameContext&)> CarScreen(std::function<bool(const CarItem&)> test) {
    // The test moves into the returned function, which outlives this call. The car is looked up
    // when that function runs, not when the table is built.
    return [test = std::move(test)](GameContext& game) -> StateParam {
        auto param = std::make_shared<CarUpgradeStateParam>();
        param->car = CarWhere(game, test);
        return param;
    };
}

/// Customization of the active car, opened on one tab.
std::function<StateParam(GameContext&)> CustomizationTab(CustomizationType tab) {
    return [tab](GameContext& game) -> StateParam {
        auto param = std::make_shared<CustomizationStateParam>();
        param->tabToOpen = tab;
        // Read when the entry opens, so the tab shows the car that is active then.
        param->selectedCarId = game.privateProfile->activeCarId;
        return param;
    };
}

/// Home with its quick switch pressed open, once home has come in.
Task<> OpenQuickSwitch(UIContext& ui) {
    ui.navigator->PushState(GameStateId::Home, nullptr, true);
    // The push does not mean that home is ready: its controllers are looked up after this wait,
    // once it has had time to come in.
    co_await Seconds(0.5);
    // A cast to a reference throws std::bad_cast if the peeked state is not an AGameState. Without
    // a quick selection controller the press below is skipped.
    const auto& home = dynamic_cast<const AGameState&>(ui.navigator->PeekState(GameStateId::Home));
    if (const auto quick = home.FindController<QuickSelectionController>()) quick->GetView().ButtonPressed();
}

/// The sample's latest car as its unlocking leaves it: at its first level, its blueprints spent on it.
void JustUnlockedTheLastCar(PlayerLedger player) {
    // The record must hold at least one car, as back() on an empty list is undefined.
    ProfileRecord::CarResponse& latest = player.record.cars.back();
    latest.parts = StockPartLevels();
    for (const auto& currency : player.catalogue.Currencies()) {
        // A currency that is not a blueprint gives null here and keeps its amount, and so do the
        // blueprints of other cars.
        const auto car = currency->type == CurrencyType::Blueprint
                             ? player.catalogue.GetCarFromBlueprintID(currency->id)
                             : nullptr;
        if (car && car->id == latest.carId) player.record.wallet.currencies[currency->id] = 0;
    }
}

// Replaces the name of an entry, which tells apart entries that open the same state, such as the
// three tabs of customization.
GalleryEntry Named(std::string name, GalleryEntry entry) {
    entry.name = std::move(name);
    return entry;
}

}  // namespace

GalleryTable GarageGallery() {
    const auto active = [](GameContext& game) { return game.privateProfile->ActiveCar(); };
    return {
        StateEntry(GameStateId::Cars),
        StateEntry(GameStateId::CarUpgrade, CarScreen([](const CarItem& car) { return car.Owned(); })),
        Named("CarUpgradeLocked", StateEntry(GameStateId::CarUpgrade,
                                             CarScreen([](const CarItem& car) { return !car.Owned(); }))),
        StateEntry(GameStateId::ModuleUpgrade,
                   [](GameContext& game) -> StateParam {
                       auto param = std::make_shared<ModuleUpgradeStateParam>();
                       // Looks for an owned car whose engine still has an upgrade ahead, so that
                       // the panel has a next level to offer. If there is none, CarWhere falls
                       // back to the active car.
                       param->car = CarWhere(game, [](const CarItem& car) {
                           return car.Owned() && !car.IsPartMaxed(CarPartIdentifier::engine);
                       });
                       param->part = CarPartIdentifier::engine;
                       return param;
                   }),
        StateEntry(GameStateId::CarLevelUpCelebration,
                   [](GameContext& game) -> StateParam {
                       auto param = std::make_shared<CarLevelUpCelebrationStateParam>();
                       // The first owned car whose master part stands at level 1. If the owned
                       // cars are past it, the active one is celebrated.
                       param->car = CarWhere(game, [](const CarItem& car) {
                           return car.Owned() && car.GetCurrentLevel(CarPartIdentifier::master) == 1;
                       });
                       return param;
                   }),
        {"QuickSwitch",
         [](GameContext&, UIContext& ui) -> std::shared_ptr<void> {
             // The task is not awaited, so the entry returns before the button is pressed.
             OpenQuickSwitch(ui);
             return nullptr;
         },
         2.5},
        // A car is presented as it is unlocked: the sample's latest, at its first level, with the blueprints
        // that unlocked it spent.
        Staged({"CarPresentation",
                [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
                    auto param = std::make_shared<CarPresentationStateParam>();
                    // JustUnlockedTheLastCar changes the last car of the record, and the same
                    // position is read here, so the car presented is the one that was reset. The
                    // record gives just the id; the item itself comes from the inventory.
                    const UniqueId latest = game.privateProfile->Record().cars.back().carId;
                    param->car =
                        CarWhere(game, [latest](const CarItem& car) { return car.Data()->id == latest; });
                    ui.navigator->PushState(GameStateId::CarPresentation, std::move(param), true);
                    return nullptr;
                },
                5.0},
               JustUnlockedTheLastCar),
        StateEntry(GameStateId::Customization, CustomizationTab(CustomizationType::Paint)),
        Named("CustomizationPattern",
              StateEntry(GameStateId::Customization, CustomizationTab(CustomizationType::Pattern))),
        Named("CustomizationDecal",
              StateEntry(GameStateId::Customization, CustomizationTab(CustomizationType::Decal))),
        StateEntry(GameStateId::Workshop),
        PopUpEntry("GetBlueprintsPopUp",
                   [](Factory factory) {
                       // Blueprints are sought for the first car that is not owned yet.
                       return factory.CreateGetBlueprintsController(
                           CarWhere(factory.Game(), [](const CarItem& car) { return !car.Owned(); }));
                   }),
        PopUpEntry("GetUpgradeKitPopUp",
                   [active](Factory factory) {
                       return factory.CreateGetUpgradeKitController(active(factory.Game()),
                                                                    CarPartIdentifier::engine);
                   }),
    };
}

}  // namespace velkor
