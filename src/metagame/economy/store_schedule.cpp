/*
 * Works out what a player's store holds at `now` from the backend's configuration, and hands the
 * answer back without storing it. One function replaces the deals as a whole, the other filters
 * the held offers and then adds scheduled ones. The caller has to keep `granted` and pass it in as
 * `grantedBefore` later, or the same offer is granted again.
 */
#include "metagame/economy/store_schedule.h"

#include <algorithm>

#include "data/config_database.h"
#include "engine/core/random.h"
#include "metagame/economy/purchase_rules.h"

namespace velkor::StoreSchedule {

std::optional<DailyDeals> RenewedDailyDeals(const DailyDeals& current, const ConfigDatabase& catalogue,
                                            DateTime now, Random& random) {
    // Deals with no renewal time count as due, and so does a reading at the exact time.
    if (current.refreshAt && now < *current.refreshAt) return std::nullopt;
    DailyDeals deals;

    const auto& config = catalogue.GetBackendConfig().dailyDeals;
    // Pointers, so that erasing a drawn option shortens this list and not the catalogue. No option
    // is drawn twice, and a pool smaller than `dealsPerDay` gives all it has.
    std::vector<const BackendConfig::DealOption*> pool;
    for (const auto& option : config.pool) pool.push_back(&option);
    for (int drawn = 0; drawn < config.dealsPerDay && !pool.empty(); ++drawn) {
        const auto chosen = pool.begin() + random.Range(0, static_cast<int>(pool.size()));
        const auto& option = **chosen;
        deals.deals.push_back({option.price, option.reward, option.amount, option.id});
        pool.erase(chosen);
    }
    // So that every player's deals change at the same hours.
    const TimeSpan period = TimeSpan::FromHours(std::max(1, config.renewHours));
    // At 13:00 with a period of 6 hours this steps through 0, 6 and 12 to 18:00; at 18:00 sharp it
    // goes on to midnight. The period is at least one hour, so the loop ends.
    DateTime next = now.Date();
    while (next <= now) next += period;
    deals.refreshAt = next;
    return deals;
}

Offers CurrentOffers(std::span<const PlayerOffer> held, std::span<const UniqueId> bought,
                     std::span<const UniqueId> grantedBefore, DateTime firstDay,
                     const ConfigDatabase& catalogue, DateTime now) {
    Offers offers;
    for (const PlayerOffer& offer : held) {
        const bool sold = std::ranges::count(bought, offer.offerId) > 0;
        if (!sold && PurchaseRules::IsOnSale(offer, catalogue, now)) offers.onSale.push_back(offer);
    }
    // The loop above only drops offers, so comparing sizes is enough.
    offers.changed = offers.onSale.size() != held.size();
    for (const auto& scheduled : catalogue.GetBackendConfig().offers) {
        const auto data = catalogue.Offers().Get(scheduled.offer);
        if (!data || std::ranges::count(grantedBefore, scheduled.offer) > 0) continue;
        PlayerOffer offer{scheduled.offer, firstDay.AddHours(scheduled.startsAfterHours),
                          data->config->rewards};
        if (now < offer.startsAt || !PurchaseRules::IsOnSale(offer, catalogue, now)) continue;
        offers.granted.push_back(scheduled.offer);
        offers.onSale.push_back(std::move(offer));
        offers.changed = true;
    }
    return offers;
}

}  // namespace velkor::StoreSchedule
