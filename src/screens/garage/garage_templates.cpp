/*
 * Builds the table of garage view templates, pairing a view's build function with one that fills
 * it with sample data. The samples start from SampleGame, an offline player on the built-in config
 * whose wallet and cars are extended to bring out the different card states. The show functions
 * mostly pass that game through the screens' own model builders, so a template is filled the way
 * the real screen is. They pick cars by position, expecting the second to be owned and the last to
 * be locked.
 */
#include "data/cars/car_data.h"
#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "screens/game/game_context.h"
#include "screens/garage/car_level_up_controller.h"
#include "screens/garage/car_reveal_screens.h"
#include "screens/garage/car_selection_controller.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "screens/garage/customization_view.h"
#include "screens/garage/get_items_pop_ups.h"
#include "screens/garage/module_selector_controller.h"
#include "screens/garage/module_upgrade_view.h"
#include "screens/garage/quick_selection_view.h"
#include "screens/garage/workshop_view.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

/// The offline player, with a second car and blueprints toward two more, so that cards show their states.
GameContext SampleGame() {
    GameContext game;
    game.configDatabase = ConfigDatabase::BuiltIn();
    const ConfigDatabase& database = *game.configDatabase;
    // Taken as a copy, so it does not depend on how long the table of replies lives. The call at()
    // throws if the reply is not there.
    const auto reply = OfflineMetagameClient::StandardReplies().at("metagame.playerHandler.authenticate");
    ProfileRecord record = FromJsonText<ProfileResponse>(reply).profile;
    // Blueprints for the unlock of every car but the first: all of the second's, three fifths of the others'.
    for (size_t i = 1; i < database.Cars().Count(); ++i) {
        // The first level of the master part is the unlock of the car, so its price tells which
        // blueprints are needed and how many.
        const CarPart* master = database.Cars()[i]->config->FindPart(CarPartIdentifier::master);
        // Without this check, front() below would be called on an empty list of levels.
        if (!master || master->levels.empty()) continue;
        for (const auto& [id, amount] : master->levels.front().BuyInfo().currencyCost) {
            const auto currency = database.Currencies().Get(id);
            // An unlock of 50 adds 50 for the second car and 50 * 3 / 5 = 30 for a later one.
            // Multiplying first matters, as 3 / 5 alone is 0 in integers. The sum keeps what the
            // reply had already put into the wallet.
            if (currency && currency->type == CurrencyType::Blueprint)
                record.wallet.currencies[id] += i == 1 ? amount : amount * 3 / 5;
        }
    }
    // The second car is owned, at its first levels, and the others are not.
    if (database.Cars().Count() > 1) record.cars.push_back({.carId = database.Cars()[size_t{1}]->id});
    // The record is moved into the profile here, so the wallet and the cars must be complete by
    // now.
    game.SignIn(std::make_shared<PrivateProfile>(std::move(record), game.configDatabase));
    return game;
}

// Makes one card for each car of the inventory, in its order, which the callers rely on when they
// pick by position.
std::vector<CarThumbnailView::ViewModel> SampleCards() {
    const GameContext game = SampleGame();
    std::vector<CarThumbnailView::ViewModel> cards;
    for (const auto& car : game.privateProfile->inventory.GetAllCars())
        cards.push_back(CarThumbnailViewModelFactory::CarItemToViewModel(game, *car));
    return cards;
}

void ShowActiveCard(CarThumbnailView& view) {
    view.Setup(SampleCards().front());
}

void ShowLockedCard(CarThumbnailView& view) {
    // Needs at least three cars to show a locked one: with two, the last would be the second,
    // which the sample owns.
    view.Setup(SampleCards().back());
}

void ShowQuickSelection(QuickSelectionView& view) {
    auto cards = SampleCards();
    QuickSelectionView::ViewModel model;
    // Cards 0 and 1 become the available cars and card 2 the one that requires attention. With
    // fewer than three cars these ranges would run past the end.
    model.availableCars.assign(cards.begin(), cards.begin() + 2);
    model.requireAtentionCars.assign(cards.begin() + 2, cards.begin() + 3);
    view.Setup(model);
    view.UpdateButtonVisibility(true, true);
    // Opens the panel as well, so that the template shows the cards set above.
    view.ShowPanel();
}

void ShowCarScreen(CarLevelUpView& view) {
    const GameContext game = SampleGame();
    // Position 1 is the second car, which SampleGame adds to the owned ones.
    view.Setup(CarLevelUpViewController::BuildModel(game, game.privateProfile->inventory.GetAllCars()[1]));
}

void ShowLockedCarScreen(CarLevelUpView& view) {
    const GameContext game = SampleGame();
    view.Setup(
        CarLevelUpViewController::BuildModel(game, game.privateProfile->inventory.GetAllCars().back()));
}

void ShowModules(ModuleSelectorView& view) {
    const GameContext game = SampleGame();
    const auto car = game.privateProfile->ActiveCar();
    view.Setup({LocalizedText("car_upgrade_view.title"),
                ModuleSelectorViewController::GenerateTabsData(game, *car, CarPartIdentifier::gearbox)});
}

/// The panel of one module; each has a row, as each name has its own length in each language.
std::function<void(ModuleUpgradeView&)> ShowModuleUpgrade(CarPartIdentifier module) {
    // The module is captured by value, because the returned function runs after the loop in
    // GarageTemplates has moved on.
    return [module](ModuleUpgradeView& view) {
        const GameContext game = SampleGame();
        view.Setup(ModuleUpgradeViewModel::For(game, *game.privateProfile->ActiveCar(), module));
    };
}

void ShowCelebration(CarLevelUpCelebrationView& view) {
    const GameContext game = SampleGame();
    view.Setup(CarLevelUpCelebrationModel::For(game, *game.privateProfile->inventory.GetAllCars()[1]));
    // Shows the prompt right away, so that the template includes it.
    view.ShowTapToContinue();
}

void ShowRoster(CarSelectionView& view) {
    // The temporary game lives until the end of this statement, so it is still there while the
    // view is set up.
    view.Setup(CarSelectionController::BuildModel(SampleGame()));
}

void ShowFindBlueprints(FindItemsPopupView& view) {
    FindItemsPopupViewModel model{.title = LocalizedText("get_blueprints_popup.title"),
                                  .carThumb = SampleCards().back()};
    // A row name yields two text keys: "store" reads get_blueprints_popup.store_title and
    // get_blueprints_popup.store_description. The rows here share the store icon, while the real
    // pop-up has an icon for each place.
    for (const char* row : {"store", "trophy_road", "tour_info"}) {
        model.items.push_back({view.StoreIcon,
                               LocalizedText(fmt::format("get_blueprints_popup.{}_title", row)),
                               LocalizedText(fmt::format("get_blueprints_popup.{}_description", row))});
    }
    view.Setup(model);
}

}  // namespace

TemplateTable GarageTemplates() {
    TemplateTable table{
        TemplateRow(BuildCarThumbnailView, ShowActiveCard),
        TemplateRow(BuildCarThumbnailView, ShowLockedCard, "CarThumbnailViewLocked"),
        TemplateRow(BuildQuickSelectionView, ShowQuickSelection),
        TemplateRow(BuildCarLevelUpView, ShowCarScreen),
        TemplateRow(BuildCarLevelUpView, ShowLockedCarScreen, "CarLevelUpViewLocked"),
        TemplateRow(BuildCarSelectionView, ShowRoster),
        TemplateRow(BuildModuleSelectorView, ShowModules),
        TemplateRow(BuildModuleUpgradeView, ShowModuleUpgrade(CarPartIdentifier::engine)),
        TemplateRow(BuildCarLevelUpCelebrationView, ShowCelebration),
        TemplateRow(BuildCustomizationView),
        // Its car stands on the presentation stage, which the gallery shows.
        TemplateRow(BuildCarPresentationView),
        TemplateRow(BuildFindItemsPopupView, ShowFindBlueprints),
        TemplateRow(BuildWorkshopView),
    };
    for (const CarPartIdentifier module : GetModulePartIdentifiers()) {
        // The engine is already in the table under the view's plain name. The other modules get
        // their enum name after a dot, which keeps the rows of this one view apart.
        if (module == CarPartIdentifier::engine) continue;
        table.push_back(TemplateRow(BuildModuleUpgradeView, ShowModuleUpgrade(module),
                                    fmt::format("ModuleUpgradeView.{}", EnumName(module))));
    }
    return table;
}

}  // namespace velkor
