/*
 * Fills the gallery's table with the store's entries: the store screen opened as a whole or at a
 * section, two offer cards, and the purchase of a pack. Every entry puts a sample store into the
 * game context through MakeSampleStore before it builds or buys anything. The screen entries go
 * through StoreAt, which pairs the Store state with its params and a stage for the deals. The
 * others push the Home state first and then make what they show over it, returning the controller
 * to be held, or null when there is none.
 */
#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/player_buyer.h"
#include "metagame/profile/private_profile.h"
#include "screens/gallery/sample_player.h"
#include "screens/gallery/screen_gallery.h"
#include "screens/game/game_context.h"
#include "screens/game/menu_state_params.h"
#include "screens/game/view_controller_factory.h"
#include "screens/store/car_offer_card.h"
#include "screens/store/car_offer_summary_card.h"
#include "screens/store/not_enough_currency_pop_up.h"
#include "screens/store/store_utils.h"
#include "services/analytics/purchase_analytics.h"
#include "store/store.h"
#include "ui/framework/navigator.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

/// The store opened at a section, under a name of its own.
GalleryEntry StoreAt(std::string name, std::optional<std::string> section) {
    // The section is captured by value because the lambda is kept in the entry and runs after
    // StoreAt has returned.
    GalleryEntry entry = StateEntry(GameStateId::Store, [section](GameContext& game) -> StateParam {
        MakeSampleStore(game);
        return std::make_shared<StoreStateParams>("Gallery", section);
    });
    entry.name = std::move(name);
    // The sample player's deals are renewed a few hours from now, as a player's are.
    entry.stage = [](PlayerLedger player) {
        player.record.dailyDeals.refreshAt = Service<WallClock>().UtcNow().AddHours(5).AddMinutes(12);
    };
    return entry;
}

}  // namespace

void MakeSampleStore(GameContext& game) {
    const auto& iaps = game.configDatabase->Iaps();
    Store::IapIds products(iaps.begin(), iaps.end());
    // The prices go to the same list that the store is built from, so this has to come before that
    // list is moved into the store below.
    Store::PriceStandIn(products);
    game.store = std::make_shared<Store>(std::make_shared<PlayerBuyer>(game.SharedActions()),
                                         Iap::TextPairs(), std::move(products));
}

GalleryTable StoreGallery() {
    return {
        StoreAt("Store", std::nullopt),
        StoreAt("StoreDaily", "Daily"),
        StoreAt("StoreChests", "ChestBlueprint"),
        StoreAt("StoreGems", "Hard"),
        {"CarOfferCard",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             MakeSampleStore(game);
             // As the store shows it, with its rewards, in a cell of the store's size.
             for (const PlayerOffer& offer : game.privateProfile->Offers()) {
                 // An offer without a view model is passed over; the first one that has a model is
                 // shown and ends the loop, so at most one card is built.
                 if (!OfferViewModelFactory::GetViewModel(game, offer)) continue;
                 UIRect& cell =
                     theme::Area().Size(420.0f, 640.0f).At(Anchor::Center).Build(Service<Canvas>().Root());
                 auto card = game.factory->CreateOfferController(cell, offer, nullptr);
                 card->Present(false);
                 // Returned as a shared pointer to void, the controller stays alive for as long as
                 // the holder keeps it, whatever its type.
                 return std::shared_ptr<void>(card);
             }
             return nullptr;
         }},
        {"CarOfferSummaryCard",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             MakeSampleStore(game);
             for (const PlayerOffer& offer : game.privateProfile->Offers()) {
                 const auto model = OfferViewModelFactory::GetViewModel(game, offer);
                 const auto data = game.configDatabase->Offers().Get(offer.offerId);
                 // Both lookups are dereferenced below, so an offer that lacks either its model or
                 // its catalogue entry is skipped.
                 if (!model || !data) continue;
                 const auto card = game.factory->CreateCarOfferCard();
                 card->Setup(
                     {.BaseModel = {.OfferType = LocalizedText("store.offer_badge"),
                                    .OfferName = model->Header,
                                    .OfferDiscount = LocalizedText("store.discount", data->config->discount)},
                      .CarSprite = model->SpriteCar,
                      .CustomBgColor = theme::Colors::Raised});
                 // The cast is to a reference, so a card of another type throws std::bad_cast here
                 // instead of yielding a null pointer.
                 auto& controller = dynamic_cast<CarOfferCardViewController&>(*card);
                 controller.Present(false);
                 return card;
             }
             return nullptr;
         }},
        {"PurchaseConfirmation",
         [](GameContext& game, UIContext& ui) -> std::shared_ptr<void> {
             ui.navigator->PushState(GameStateId::Home, nullptr, true);
             MakeSampleStore(game);
             for (const auto& pack : game.configDatabase->Packs()) {
                 // Looks for the first pack whose best currency is the in-game one. The break
                 // after the purchase keeps a catalogue with several such packs from starting
                 // several purchases.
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
