#include "metagame/economy/purchase_rules.h"

#include "data/config_database.h"
#include "metagame/economy/progress_rules.h"
#include "metagame/profile/private_profile.h"

namespace velkor::PurchaseRules {
namespace {

constexpr std::string_view CannotPay = "The wallet cannot pay";

/// Null, with why, for a car that the player does not own.
std::shared_ptr<CarItem> OwnedCar(PrivateProfile& profile, UniqueId carId, ActionOutcome& refused) {
    auto car = profile.FindCar(carId);
    if (!car || !car->Owned()) refused = ActionOutcome::NotAllowed("The player has no such car");
    return car && car->Owned() ? car : nullptr;
}

}  // namespace

ActionOutcome Purchase(PrivateProfile& profile, const IBuyable& buyable) {
    if (buyable.BuyInfo().IsIap())
        return ActionOutcome::NotAllowed("That is sold for money, through billing");
    if (!profile.userWallet.HasEnoughCurrency(buyable) || !profile.userWallet.DebitCurrency(buyable))
        return ActionOutcome::NotAllowed(std::string(CannotPay));
    ActionOutcome bought{.granted = buyable.Rewards()};
    profile.ApplyRewards(bought.granted);
    return bought;
}

ActionOutcome Pay(PrivateProfile& profile, std::span<const GenericCurrency> price) {
    OrderedMap<UniqueId, int64_t> total;
    for (const GenericCurrency& line : price) {
        if (line.amount < 0) return ActionOutcome::NotAllowed("A price is negative");
        total[line.id] += line.amount;
    }
    for (const auto& [currency, amount] : total) {
        if (amount > profile.userWallet.GetCurrencyAmount(currency))
            return ActionOutcome::NotAllowed(std::string(CannotPay));
    }
    for (const auto& [currency, amount] : total)
        profile.userWallet.DebitCurrency(currency, static_cast<int>(amount));
    return {};
}

ActionOutcome BuyPack(PrivateProfile& profile, const ConfigDatabase& catalogue, UniqueId packId) {
    const auto pack = catalogue.Packs().Get(packId);
    if (!pack) return ActionOutcome::Unknown("There is no such pack");
    return Purchase(profile, *pack);
}

ActionOutcome BuyOffer(PrivateProfile& profile, const ConfigDatabase& catalogue, UniqueId offerId) {
    const auto offer = catalogue.Offers().Get(offerId);
    if (!offer) return ActionOutcome::Unknown("There is no such offer");
    if (std::ranges::count(profile.Offers(), offerId, &PlayerOffer::offerId) == 0)
        return ActionOutcome::NotAllowed("The player has no such offer");
    ActionOutcome bought = Purchase(profile, *offer);
    if (bought.Done()) profile.RemoveOffer(offerId);
    return bought;
}

ActionOutcome GrantBilledPack(PrivateProfile& profile, const ConfigDatabase& catalogue,
                              std::string_view sku) {
    for (const auto& pack : catalogue.Packs()) {
        if (pack->BuyInfo().productSku != sku) continue;
        ActionOutcome bought{.granted = pack->Rewards()};
        profile.ApplyRewards(bought.granted);
        return bought;
    }
    return ActionOutcome::NotAllowed("No pack is sold under that sku");
}

std::optional<UniqueId> OfferSoldUnder(const PrivateProfile& profile, const ConfigDatabase& catalogue,
                                       std::string_view sku) {
    for (const PlayerOffer& held : profile.Offers()) {
        const auto offer = catalogue.Offers().Get(held.offerId);
        if (offer && offer->BuyInfo().productSku == sku) return offer->id;
    }
    return std::nullopt;
}

ActionOutcome GrantBilledOffer(PrivateProfile& profile, const ConfigDatabase& catalogue,
                               std::string_view sku) {
    const std::optional<UniqueId> offerId = OfferSoldUnder(profile, catalogue, sku);
    if (!offerId) return ActionOutcome::NotAllowed("The player holds no offer for sale under that sku");
    ActionOutcome bought{.granted = catalogue.Offers()[*offerId]->Rewards()};
    profile.ApplyRewards(bought.granted);
    profile.RemoveOffer(*offerId);
    return bought;
}

ActionOutcome GrantBilled(PrivateProfile& profile, const ConfigDatabase& catalogue,
                          StoreProvider::PurchaseContext context, std::string_view sku) {
    // What the game's currencies buy has no sku, and is never billing's to grant.
    if (sku.empty()) return ActionOutcome::NotAllowed("That is not sold through billing");
    switch (context) {
        case StoreProvider::PurchaseContext::PiggyBank:
            return ProgressRules::ClaimPiggyBank(profile, catalogue, sku);
        case StoreProvider::PurchaseContext::Offer: return GrantBilledOffer(profile, catalogue, sku);
        case StoreProvider::PurchaseContext::Default: break;
    }
    return GrantBilledPack(profile, catalogue, sku);
}

ActionOutcome UnlockCar(PrivateProfile& profile, UniqueId carId) {
    const auto car = profile.FindCar(carId);
    if (!car) return ActionOutcome::Unknown("There is no such car");
    if (car->Owned()) return ActionOutcome::NotAllowed("The car is owned already");
    return Purchase(profile, *car->GetUnlockCost());
}

ActionOutcome UpgradeCarPart(PrivateProfile& profile, UniqueId carId, CarPartIdentifier part) {
    ActionOutcome refused;
    const auto car = OwnedCar(profile, carId, refused);
    if (!car) return refused;
    if (!car->CanUpgrade(part)) return ActionOutcome::NotAllowed("That part cannot rise now");
    return Purchase(profile, *car->GetNextPartUpgrade(part));
}

ActionOutcome BuyCustomization(PrivateProfile& profile, UniqueId carId, UniqueId customizationId) {
    ActionOutcome refused;
    const auto car = OwnedCar(profile, carId, refused);
    if (!car) return refused;
    const auto look = std::ranges::find_if(car->customizations, [&](const CarCustomization& listed) {
        return listed.data && listed.data->id == customizationId;
    });
    if (look == car->customizations.end()) return ActionOutcome::NotAllowed("The car takes no such look");
    if (look->owned) return ActionOutcome::NotAllowed("The look is owned already");
    // Levels count from 0 here, as they are stored.
    if (car->GetCurrentLevel(CarPartIdentifier::master) < look->data->config->requiredCarLevel)
        return ActionOutcome::NotAllowed("The car's level is below the look's");
    const int tier = car->Data()->config->tier;
    if (tier < 0 || static_cast<size_t>(tier) >= look->data->config->buyInfoTiers.size())
        return ActionOutcome::NotAllowed("The look has no price for this car");
    return Purchase(profile, *look->data->GenerateBuyable(carId, tier));
}

ActionOutcome Refuel(PrivateProfile& profile, const ConfigDatabase& catalogue, UniqueId carId, int price,
                     DateTime now) {
    ActionOutcome refused;
    const auto car = OwnedCar(profile, carId, refused);
    if (!car) return refused;
    const auto hard = catalogue.HardCurrencyData();
    if (!hard) return ActionOutcome::NotAllowed("The catalogue has no hard currency");
    if (price < car->CostToFulfillServiceAt(now) ||
        price > car->CostToFulfillServiceAt(now - TimeSpan::FromMinutes(1)))
        return ActionOutcome::NotAllowed("That is not the refill's price");
    const GenericCurrency cost[] = {{hard->id, price}};
    ActionOutcome paid = Pay(profile, cost);
    if (paid.Done()) car->FulfillService();
    return paid;
}

ActionOutcome BuyDailyDeal(PrivateProfile& profile, UniqueId dealId) {
    auto& deals = profile.dailyDeals.deals;
    const auto deal = std::ranges::find(deals, dealId, &DailyDeals::DailyDeal::id);
    if (deal == deals.end()) return ActionOutcome::NotAllowed("There is no such deal today");
    if (deal->availableAmount <= 0) return ActionOutcome::NotAllowed("That deal is sold out");
    const std::optional<Reward> reward = deal->rewards.ToReward();
    if (!reward) return ActionOutcome::NotAllowed("That deal holds nothing");
    // The price is its first line alone, as the store shows it.
    if (!deal->buyInfoCurrency.empty()) {
        ActionOutcome paid = Pay(profile, std::span(deal->buyInfoCurrency).first(1));
        if (!paid.Done()) return paid;
    }
    --deal->availableAmount;
    ActionOutcome bought{.granted = {*reward}};
    profile.ApplyRewards(bought.granted);
    return bought;
}

}  // namespace velkor::PurchaseRules
