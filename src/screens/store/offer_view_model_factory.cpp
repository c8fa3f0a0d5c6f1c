/*
 * Gathers what a car offer shows: the catalogue entry gives the texts, price and car sprite, and
 * the player's offer gives the id and, together with the catalogue, the moment it ends.
 */
#include "screens/store/offer_view_model_factory.h"

#include "data/config_database.h"
#include "foundation/text/localizer.h"
#include "metagame/economy/purchase_rules.h"
#include "metagame/profile/player_offer.h"
#include "screens/game/game_context.h"
#include "screens/store/store_utils.h"

namespace velkor {

std::optional<CarOfferViewModel> OfferViewModelFactory::GetViewModel(const GameContext& gameContext,
                                                                     const PlayerOffer& playerOffer) {
    // The cast is null both for an id that the catalogue lacks and for an offer that is not a car
    // offer, so one check covers both.
    const auto offer = std::dynamic_pointer_cast<const CarOfferData>(
        gameContext.configDatabase->Offers().Get(playerOffer.offerId));
    if (!offer) return std::nullopt;
    CarOfferViewModel model;
    model.PackId = playerOffer.offerId;
    model.Header = LocalizedText(offer->headerKey);
    model.SubHeader = LocalizedText(offer->subHeaderKey);
    model.Price = StoreUtils::GetFormattedPrice(gameContext, *offer);
    model.ExpiresAt = *PurchaseRules::OfferEndsAt(playerOffer, *gameContext.configDatabase);
    model.SpriteCar = offer->spriteCar;
    return model;
}

}  // namespace velkor
