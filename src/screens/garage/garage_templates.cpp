#include "data/config_database.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_context.h"
#include "screens/garage/car_thumbnail_view_model_factory.h"
#include "screens/garage/quick_selection_view.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

/// The offline player, with a second car and blueprints toward two more, so that cards show their states.
GameContext SampleGame() {
    GameContext game;
    game.configDatabase = ConfigDatabase::BuiltIn();
    const auto reply = OfflineMetagameClient::StandardReplies().at("metagame.playerHandler.authenticate");
    game.privateProfile =
        std::make_shared<PrivateProfile>(FromJsonText<ProfileResponse>(reply), game.configDatabase);
    PrivateProfile& profile = *game.privateProfile;
    const auto cars = profile.inventory.GetAllCars();
    for (size_t i = 1; i < cars.size(); ++i) {
        const auto price = cars[i]->GetUnlockCost();
        for (const auto& [id, amount] : price->BuyInfo().currencyCost) {
            const auto currency = game.configDatabase->Currencies().Get(id);
            if (currency && currency->type == CurrencyType::Blueprint)
                profile.userWallet.GiveCurrencyReward(id, i == 1 ? amount : amount * 3 / 5);
        }
        if (i == 1) cars[i]->SetOwned(true);
    }
    return game;
}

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
    view.Setup(SampleCards().back());
}

void ShowQuickSelection(QuickSelectionView& view) {
    auto cards = SampleCards();
    QuickSelectionView::ViewModel model;
    model.availableCars.assign(cards.begin(), cards.begin() + 2);
    model.requireAtentionCars.assign(cards.begin() + 2, cards.begin() + 3);
    view.Setup(model);
    view.UpdateButtonVisibility(true, true);
    view.ShowPanel();
}

}  // namespace

TemplateTable GarageTemplates() {
    return {
        TemplateRow(BuildCarThumbnailView, ShowActiveCard),
        TemplateRow(BuildCarThumbnailView, ShowLockedCard, "CarThumbnailViewLocked"),
        TemplateRow(BuildQuickSelectionView, ShowQuickSelection),
    };
}

}  // namespace velkor
