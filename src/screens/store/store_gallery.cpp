#include "data/config_database.h"
#include "metagame/profile/private_profile.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_context.h"
#include "screens/game/view_controller_factory.h"
#include "screens/store/store_utils.h"
#include "services/analytics/purchase_analytics.h"
#include "store/store.h"
#include "ui/framework/navigator.h"

namespace velkor {

GalleryTable StoreGallery() {
    using Factory = const ViewControllerFactory&;
    return {
        PopUpEntry("NotEnoughSoftCurrencyPopUp",
                   [](Factory factory) {
                       return factory.CreateNotEnoughCurrencyPopUp(
                           factory.Game().configDatabase->SoftCurrencyData(), 250000, "");
                   }),
        PopUpEntry("NotEnoughHardCurrencyPopUp",
                   [](Factory factory) {
                       return factory.CreateNotEnoughCurrencyPopUp(
                           factory.Game().configDatabase->HardCurrencyData(), 5000, "");
                   }),
        {"PurchaseConfirmation",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             // The sample player comes after sign-in, so the store must be made for them.
             const auto& iaps = game.configDatabase->Iaps();
             game.store = std::make_shared<Store>(game.privateProfile, Iap::TextPairs(),
                                                  Store::IapIds(iaps.begin(), iaps.end()));
             for (const auto& pack : game.configDatabase->Packs()) {
                 if (Store::GetBestCurrencyForBuyable(*pack) != StoreCurrency::InGameCurrency) continue;
                 StoreUtils::Buy(game, ui, pack,
                                 {.buyable = pack, .store = game.store, .database = game.configDatabase},
                                 nullptr);
                 break;
             }
             return nullptr;
         }},
    };
}

}  // namespace velkor
