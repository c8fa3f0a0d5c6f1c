#include "backend/routes/purchase.h"

#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "data/config_database.h"
#include "metagame/economy/purchase_rules.h"

namespace velkor {

std::vector<PlayerOffer> CurrentOffers(RouteContext& context) {
    const ProfileRecord& seen = context.ReadProfile();
    const PlayerRecord& record = context.Player().record;
    const DateTime now = context.Now();
    std::vector<PlayerOffer> offers;
    for (const PlayerOffer& offer : seen.offers) {
        const bool bought = std::ranges::count(record.boughtOffers, offer.offerId) > 0;
        if (!bought && PurchaseRules::IsOnSale(offer, context.Catalogue(), now)) offers.push_back(offer);
    }
    const bool dropped = offers.size() != seen.offers.size();
    std::vector<UniqueId> granted;
    for (const auto& scheduled : context.Catalogue().GetBackendConfig().offers) {
        const auto data = context.Catalogue().Offers().Get(scheduled.offer);
        const bool known = std::ranges::count(record.grantedOffers, scheduled.offer) > 0;
        const DateTime startsAt = record.createdAt.AddHours(scheduled.startsAfterHours);
        if (!data || known || now < startsAt || now >= startsAt.AddSeconds(data->config->duration)) continue;
        granted.push_back(scheduled.offer);
        offers.push_back({scheduled.offer, startsAt, data->config->rewards});
    }
    if (dropped || !granted.empty()) {
        std::ranges::copy(granted, std::back_inserter(context.Record().grantedOffers));
        context.Record().profile.offers = offers;
    }
    return offers;
}

}  // namespace velkor
