/*
 * Works out the offers on sale to a player and books bought ones in the record.
 */
#include "backend/routes/purchase.h"

#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "data/config_database.h"
#include "metagame/economy/store_schedule.h"

namespace velkor {

std::vector<PlayerOffer> CurrentOffers(RouteContext& context) {
    const PlayerRecord& record = context.Player().record;
    StoreSchedule::Offers offers =
        StoreSchedule::CurrentOffers(context.ReadProfile().offers, record.boughtOffers, record.grantedOffers,
                                     record.createdAt, context.Catalogue(), context.Now());
    // `Record` marks the player as changed, so it is called only when there is something to store.
    if (offers.changed) {
        std::ranges::copy(offers.granted, std::back_inserter(context.Record().grantedOffers));
        // Copied, since the list itself is moved out as the result below.
        context.Record().profile.offers = offers.onSale;
    }
    return std::move(offers.onSale);
}

void StorePurchase(RouteContext& context, const ActionOutcome& outcome) {
    Require(outcome);
    if (outcome.offerBought) context.Record().boughtOffers.push_back(*outcome.offerBought);
}

}  // namespace velkor
