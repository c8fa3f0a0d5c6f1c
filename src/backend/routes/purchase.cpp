#include "backend/routes/purchase.h"

#include "backend/routes/route_context.h"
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

}  // namespace velkor
