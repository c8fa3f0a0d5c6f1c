#include "data/config_database.h"
#include "engine/core/task.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "metagame/profile/private_profile.h"
#include "screens/gallery/sample_player.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_context.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "screens/store/offer_pop_up.h"
#include "screens/store/offer_summary.h"
#include "screens/store/piggy_bank_info_pop_up.h"
#include "screens/store/piggy_bank_pop_up.h"
#include "store/store.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

using Factory = const ViewControllerFactory&;
using Make = std::function<std::shared_ptr<IViewController>(Factory)>;

Task<> ShowWhenPriced(GameContext& game, UIContext& ui, Make make) {
    co_await Seconds(0.3);
    ui.popUpManager->ShowPopUp(make(*game.factory));
}

/// A pop-up over home, with the store's prices. `prepare` reads the sample player before home has fetched
/// anything, and gives what makes the pop-up.
GalleryEntry PricedPopUpEntry(std::string name, std::function<Make(GameContext&)> prepare) {
    return {std::move(name),
            [prepare = std::move(prepare)](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
                MakeSampleStore(game);
                Make make = prepare(game);
                ui.navigator->PushState(GameStateId::Home, nullptr, true);
                ShowWhenPriced(game, ui, std::move(make));
                return nullptr;
            },
            2.0};
}

/// The sample player's first offer that has a car to show.
const PlayerOffer& CarOffer(const GameContext& game) {
    for (const PlayerOffer& offer : game.privateProfile->Offers()) {
        const auto data = game.configDatabase->Offers().Get(offer.offerId);
        if (data && data->layout == OfferLayoutType::CarOffer) return offer;
    }
    return game.privateProfile->Offers().front();
}

/// The piggy bank pop-up over the sample player's bank, on its own tier (the one home shows), filled to
/// `share` of it and maybe waiting for its reset.
GalleryEntry PiggyBankEntry(std::string name, float share, std::optional<double> resetInHours) {
    return Staged(PricedPopUpEntry(std::move(name),
                                   [](GameContext&) -> Make {
                                       return [](Factory factory) { return factory.CreatePiggyBankPopUp(); };
                                   }),
                  [share, resetInHours](PlayerLedger player) {
                      const auto& tiers = player.catalogue.GetPiggyBankData().piggyBankConfigs.data;
                      auto& bank = player.record.piggyBank;
                      bank->tier = std::clamp<int>(bank->tier, 0, static_cast<int>(tiers.size()) - 1);
                      bank->fillPoints =
                          static_cast<int>(share * static_cast<float>(tiers[bank->tier].maxPoints));
                      if (resetInHours)
                          bank->scheduledResetDate = Service<WallClock>().UtcNow().AddHours(*resetInHours);
                  });
}

/// The details of the catalogue's chest pack of that category: the `nth`, or the last when there are fewer.
GalleryEntry ChestPackEntry(std::string name, PackCategory category, size_t nth = SIZE_MAX) {
    return {std::move(name),
            [category, nth](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
                MakeSampleStore(game);
                auto param = std::make_shared<PackChestParam>();
                size_t seen = 0;
                for (const auto& pack : game.configDatabase->Packs()) {
                    if (pack->category != category || seen++ > nth) continue;
                    param->packId = pack->id;
                }
                ui.navigator->PushState(GameStateId::PackChestDetails, param, true);
                return nullptr;
            },
            2.0};
}

}  // namespace

GalleryTable OfferGallery() {
    return {
        // Short of a little, the three smallest packs that cover it; of a lot, the largest alone.
        PricedPopUpEntry("NotEnoughSoftCurrencyPopUp",
                         [](GameContext& game) -> Make {
                             return [price = game.privateProfile->SoftCurrency() + 900](Factory factory) {
                                 return factory.CreateNotEnoughCurrencyPopUp(
                                     factory.Game().configDatabase->SoftCurrencyData(), price, "");
                             };
                         }),
        PricedPopUpEntry("NotEnoughHardCurrencyPopUp",
                         // Short of a price that a pack of the store makes up, as the coins are.
                         [](GameContext& game) -> Make {
                             return [price = game.privateProfile->HardCurrency() + 200](Factory factory) {
                                 return factory.CreateNotEnoughCurrencyPopUp(
                                     factory.Game().configDatabase->HardCurrencyData(), price, "");
                             };
                         }),
        PricedPopUpEntry("OfferPopUp",
                         [](GameContext& game) -> Make {
                             return [offer = CarOffer(game)](Factory factory) {
                                 return factory.CreateOfferPopupController(offer);
                             };
                         }),
        {"OfferSummary",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             MakeSampleStore(game);
             auto param = std::make_shared<OfferSummaryStateParam>();
             param->offer = CarOffer(game);
             ui.navigator->PushState(GameStateId::OfferSummary, param, true);
             return nullptr;
         },
         2.0},
        ChestPackEntry("PackChestDetails", PackCategory::ChestBlueprint),
        // The chest whose cars come from all three tiers.
        ChestPackEntry("PackChestDetailsAllTiers", PackCategory::ChestBlueprint, 1),
        ChestPackEntry("PackChestDetailsUpgradeKits", PackCategory::ChestUpgradeKit),
        PiggyBankEntry("PiggyBankPopUpFilling", 0.25f, std::nullopt),
        PiggyBankEntry("PiggyBankPopUp", 0.8f, std::nullopt),
        PiggyBankEntry("PiggyBankPopUpFull", 1.0f, 20.5),
        PiggyBankEntry("PiggyBankPopUpLastChance", 1.0f, -1.0),
        PopUpEntry("PiggyBankInfoPopUp",
                   [](Factory factory) { return factory.CreatePiggyBankInfoPopUp({"icons/avatar_3"}); }),
    };
}

}  // namespace velkor
