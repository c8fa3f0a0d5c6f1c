#include "backend/routes/purchase.h"

#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "data/config_database.h"
#include "metagame/profile/private_profile.h"

namespace velkor {

void Grant(PrivateProfile& profile, std::span<const Reward> rewards) {
    for (const Reward& reward : rewards) {
        const auto* fuel = std::get_if<FuelReward>(&reward);
        if (!fuel) {
            profile.ApplyReward(reward);
        } else if (const auto car =
                       fuel->carId.IsEmpty() ? profile.ActiveCar() : profile.FindCar(fuel->carId)) {
            car->IncrementService(static_cast<float>(fuel->amount));
        }
    }
}

void Purchase(PrivateProfile& profile, const IBuyable& buyable) {
    if (buyable.BuyInfo().IsIap())
        throw Refusal(Refusal::NotAllowed, "That is sold for money, through billing");
    if (!profile.userWallet.HasEnoughCurrency(buyable))
        throw Refusal(Refusal::NotAllowed, "The wallet cannot pay");
    if (!profile.userWallet.DebitCurrency(buyable))
        throw Refusal(Refusal::NotAllowed, "The wallet cannot pay");
    Grant(profile, buyable.Rewards());
}

void Pay(PrivateProfile& profile, std::span<const GenericCurrency> price) {
    OrderedMap<UniqueId, int64_t> total;
    for (const GenericCurrency& line : price) {
        if (line.amount < 0) throw Refusal(Refusal::NotAllowed, "A price is negative");
        total[line.id] += line.amount;
    }
    for (const auto& [currency, amount] : total) {
        if (amount > profile.userWallet.GetCurrencyAmount(currency))
            throw Refusal(Refusal::NotAllowed, "The wallet cannot pay");
    }
    for (const auto& [currency, amount] : total)
        profile.userWallet.DebitCurrency(currency, static_cast<int>(amount));
}

std::vector<PlayerOffer> CurrentOffers(RouteContext& context) {
    const PrivateProfile& seen = context.ReadProfile();
    const PlayerRecord& record = context.Player().record;
    const DateTime now = context.Now();
    std::vector<PlayerOffer> offers;
    for (const PlayerOffer& offer : seen.Offers()) {
        const auto data = context.Catalogue().Offers().Get(offer.offerId);
        const bool bought = std::ranges::count(record.boughtOffers, offer.offerId) > 0;
        if (data && !bought && now < offer.startsAt.AddSeconds(data->config->duration))
            offers.push_back(offer);
    }
    const bool dropped = offers.size() != seen.Offers().size();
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
        context.Profile().SetOffers(offers);
    }
    return offers;
}

}  // namespace velkor
