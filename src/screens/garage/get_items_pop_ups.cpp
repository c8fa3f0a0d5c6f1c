/*
 * Runs the two pop-ups that tell where to find a car's blueprints or a part's upgrade kits, with a
 * row for each place and a button that leads there. The factory makes a controller, whose Setup
 * stores the game and the car and fills the view that both pop-ups share. A press travels from the
 * row through GoCallback, as the row's index, to OnGoClicked, which closes the pop-up and
 * navigates. The base class supplies the rows and the navigation; the derived ones supply the
 * header and choose the tour to show.
 */
#include "screens/garage/get_items_pop_ups.h"

#include "data/config_database.h"
#include "data/store/prices.h"
#include "metagame/profile/private_profile.h"
#include "progression/tour_map/tour_details_pop_up.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"
#include "ui/widgets/cars/car_upgrade_kit_view.h"

namespace velkor {
namespace {

using namespace theme;

// Positions in the list that Rows returns, so a change of order there must be made here too. The
// tour row, at index 2, is handled by the last branch of OnGoClicked.
constexpr int StoreRow = 0;
constexpr int TrophyRoadRow = 1;

void BuildFindItemInfoView(FindItemInfoView& view) {
    // The text column grows into what the icon and the button leave: 1000 - 80 - 220 = 700, less
    // the gaps and the padding.
    Compose(view, Row(Gap::Medium, Icon({}, 80.0f).Into(view.icon),
                      Column(Gap::None, Heading().Wrapping(false).Into(view.title),
                             Caption().Tint(Colors::Muted).Into(view.description))
                          .Grow(),
                      AccentButton("find_items.go", "glyph/arrow_forward")
                          .Width(220.0f)
                          .OnClick(view, &FindItemInfoView::GoPressed))
                      .Padding(Gap::Medium, Gap::Small)
                      .Background(Colors::Raised)
                      .Width(1000.0f));
}

}  // namespace

auto ViewControllerFactory::CreateGetBlueprintsController(std::shared_ptr<const CarItem> carItem) const
    -> Made<GetBlueprintPopupViewController> {
    auto controller = std::make_shared<GetBlueprintPopupViewController>(_uiContext);
    // The car is dereferenced, so it must not be null. The controller keeps just its id, and the
    // item need not outlive the call for its sake.
    controller->Setup(_gameContext, *carItem);
    return controller;
}

auto ViewControllerFactory::CreateGetUpgradeKitController(std::shared_ptr<const CarItem> carItem,
                                                          CarPartIdentifier part) const
    -> Made<GetUpgradeKitPopupViewController> {
    auto controller = std::make_shared<GetUpgradeKitPopupViewController>(_uiContext);
    // This controller shares ownership of the car, which it reads again when the tour is opened.
    controller->Setup(_gameContext, std::move(carItem), part);
    return controller;
}

void FindItemInfoView::Setup(const FindItemInfoViewModel& model) {
    icon->SetSprite(model.icon);
    title->SetText(model.title);
    description->SetText(model.description);
}

void FindItemsPopupView::Setup(const FindItemsPopupViewModel& model) {
    title->SetText(model.title);
    // The two headers lie in the same place, so the mode decides which is visible. Only the chosen
    // one is filled below; the hidden one keeps its earlier content.
    carThumbnailParent->SetActive(model.mode == Mode::Blueprint);
    upgradeKitParent->SetActive(model.mode == Mode::UpgradeKit);
    if (model.mode == Mode::Blueprint) {
        carThumbnailView->Setup(model.carThumb);
    } else {
        upgradeKitView->Setup(model.upgradeKit);
    }
    // Removes the rows of an earlier call, so a second Setup replaces the list instead of adding
    // to it.
    infoContent->DestroyChildren();
    for (int row = 0; const FindItemInfoViewModel& item : model.items) {
        FindItemInfoView& info = Spawn(*infoContent, BuildFindItemInfoView);
        info.Setup(item);
        // The index is captured by value, so three rows report 0, 1 and 2 although the counter
        // moves on.
        info.OnClickCallback = [this, row] { GoCallback(row); };
        ++row;
    }
}

void BuildFindItemsPopupView(FindItemsPopupView& view) {
    // Each widget is stored twice: as the view that takes the content, and as the parent that
    // Setup switches on or off.
    const Node header =
        Layers(Widget(BuildCarThumbnailView).Into(view.carThumbnailView).Into(view.carThumbnailParent),
               Widget(BuildCarUpgradeKitView).Into(view.upgradeKitView).Into(view.upgradeKitParent));
    PopUp(view,
          Column(Gap::Medium, Title().Into(view.title),
                 Row(Gap::Large, header, Column(Gap::Small).Into(view.infoContent)).AlignY(Align::Center)),
          CloseButton().OnClick(view, &FindItemsPopupView::Back));
}

void AFindItemsPopupController::RegisterViewEvents() {
    // The callbacks hold a bare pointer to the controller, so their subscriptions are kept in its
    // own member.
    _subscriptions += _view->GoCallback.Subscribe([this](int row) { OnGoClicked(row); });
    _subscriptions += _view->BackCallback.Subscribe([this] { OnBackClicked(); });
}

std::vector<FindItemInfoViewModel> AFindItemsPopupController::Rows(const std::string& kind) const {
    // Reads the game context, so a Setup must store it before it calls Rows.
    const auto league = _gameContext->configDatabase->GetLeagueDataForTrophies(
        _gameContext->privateProfile->playerTrophies.GetPlayerTotalTrophies());
    // The titles are shared and the descriptions depend on `kind`: the kit pop-up puts
    // get_upgrade_kit_popup.store_description under get_blueprints_popup.store_title. Without a
    // league for the player's trophies, the second row gets an empty icon name.
    return {
        {_view->StoreIcon, LocalizedText("get_blueprints_popup.store_title"),
         LocalizedText(kind + ".store_description")},
        {league ? league->icon : std::string(), LocalizedText("get_blueprints_popup.trophy_road_title"),
         LocalizedText(kind + ".trophy_road_description")},
        {_view->TrophyIcon, LocalizedText("get_blueprints_popup.tour_info_title"),
         LocalizedText(kind + ".tour_info_description")},
    };
}

void AFindItemsPopupController::OnGoClicked(int row) {
    // Closing the pop-up may release the last other owner of this controller, and the members are
    // still used below.
    const auto self = Share(this);
    _uiContext.popUpManager->Back();
    Navigator& navigator = *_uiContext.navigator;
    if (row == StoreRow) {
        const StoreEntry entry = StoreChests();
        navigator.PushStates(
            {{GameStateId::Home},
             {GameStateId::Store, std::make_shared<StoreStateParams>(entry.comingFrom, entry.section)}},
            true);
    } else if (row == TrophyRoadRow) {
        navigator.PushStates({{GameStateId::Home}, {GameStateId::TrophyRoad}}, true);
    } else {
        // Home is pushed before the tour pop-up is shown, so the details open over home. The
        // derived class decides which tour and car they are about.
        navigator.PushStates({{GameStateId::Home}}, true);
        ShowTourDetails();
    }
}

void AFindItemsPopupController::OnBackClicked() {
    _uiContext.popUpManager->Back();
}

void GetBlueprintPopupViewController::Setup(GameContext& gameContext, const CarItem& carItem) {
    _gameContext = &gameContext;
    _carId = carItem.GetUniqueId();
    FindItemsPopupViewModel model{
        .mode = FindItemsPopupViewModel::Mode::Blueprint,
        .title = LocalizedText("get_blueprints_popup.title"),
        .carThumb = CarThumbnailViewModelFactory::CarItemToViewModel(gameContext, carItem),
    };
    // Comes after the game context is stored above, because Rows reads the player's trophies from
    // it.
    model.items = Rows("get_blueprints_popup");
    _view->Setup(model);
}

void GetBlueprintPopupViewController::ShowTourDetails() {
    // The car shown may not be owned: its unlock tour is shown for the car that the player drives.
    const ConfigDatabase& database = *_gameContext->configDatabase;
    const int unlockTour = database.Cars()[_carId]->config->unlockedTour;
    // The configured number is a position in the list of tours: with five tours, 0 to 4 open the
    // pop-up, while -1 or 5 leaves the player on home without one.
    if (unlockTour < 0 || static_cast<size_t>(unlockTour) >= database.Tours().Count()) return;
    _uiContext.popUpManager->ShowPopUp(_gameContext->factory->CreateTourDetailsPopUpController(
        database.Tours()[static_cast<size_t>(unlockTour)]->id, _gameContext->privateProfile->activeCarId));
}

void GetUpgradeKitPopupViewController::Setup(GameContext& gameContext, std::shared_ptr<const CarItem> carItem,
                                             CarPartIdentifier part) {
    _gameContext = &gameContext;
    // The parameter is empty after this move, so the code below reads the member.
    _carItem = std::move(carItem);
    FindItemsPopupViewModel model{.mode = FindItemsPopupViewModel::Mode::UpgradeKit,
                                  .title = LocalizedText("get_upgrade_kit_popup.title"),
                                  .part = part};
    // A maxed part is not asked for a next upgrade. The model then keeps its default kit, and the
    // title and the rows are filled as usual.
    const auto next = _carItem->IsPartMaxed(part) ? nullptr : _carItem->GetNextPartUpgrade(part);
    if (next) {
        const ConfigDatabase& database = *gameContext.configDatabase;
        const auto [kitId, amount] =
            Utils::GetFirstCurrencyCostByType(*next, CurrencyType::UpgradeKit, database.Currencies());
        // The cast gives null when the currency is missing or is not upgrade kit data, and the
        // header again keeps its default kit.
        if (const auto kit = std::dynamic_pointer_cast<UpgradeKitData>(database.Currencies().Get(kitId)))
            model.upgradeKit = database.GetUpgradeKitConfig(*kit);
    }
    model.items = Rows("get_upgrade_kit_popup");
    _view->Setup(model);
}

void GetUpgradeKitPopupViewController::ShowTourDetails() {
    // The tour and the car passed on both belong to the car shown, where the blueprint pop-up
    // passes the active car.
    const auto tour = _gameContext->privateProfile->GetCarTour(_carItem->GetUniqueId());
    _uiContext.popUpManager->ShowPopUp(
        _gameContext->factory->CreateTourDetailsPopUpController(tour->id, _carItem->GetUniqueId()));
}

}  // namespace velkor
