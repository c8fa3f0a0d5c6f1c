/*
 * Decides whether a player can buy, unlock, upgrade, equip or refuel something, and carries it out
 * on their record. The checks that take a const record change nothing, so a screen can ask them
 * freely, and several of the changing rules call them first. Spending goes through `Purchase`,
 * which debits a buyable's price and applies its rewards, or through `Pay`, which debits a plain
 * list of amounts. Products paid for in money enter by `GrantBilled`, which finds what the sku
 * stands for and grants it without touching the wallet. A refusal comes back as an outcome that is
 * not `Done`, and callers pass it on as it is.
 */
#include "metagame/economy/purchase_rules.h"

#include <algorithm>
#include <stdexcept>

#include "data/cars/car_item.h"
#include "data/cars/customization_data.h"
#include "data/config_database.h"
#include "data/economy/user_wallet.h"
#include "data/progression/ftue_config.h"
#include "metagame/economy/progress_rules.h"

namespace velkor::PurchaseRules {
namespace {

constexpr std::string_view CannotPay = "The wallet cannot pay";

// Removes the first entry with that id; an id that the record does not hold is passed over in
// silence.
void RemoveOffer(ProfileRecord& record, UniqueId offerId) {
    auto& offers = record.offers;
    if (const auto found = std::ranges::find(offers, offerId, &PlayerOffer::offerId); found != offers.end())
        offers.erase(found);
}

/// The rewards of the tutorial's out-of-fuel step when a refill of `car` is the one that the step teaches:
/// the active car's, with its tank empty, while the step is unpaid. None otherwise.
std::optional<std::vector<Reward>> StepPayingRefill(const PlayerLedger& player, const CarItem& car) {
    const ProfileRecord& record = player.record;
    // Both cheap tests come before the parsing of the tutorial's tables, which is then done only
    // for a refill that can be the step's.
    if (!ProgressRules::OutOfFuelStepApplies(car, record.activeCarId) ||
        std::ranges::count(record.ftue.completedSteps, ProgressRules::OutOfFuelStep) > 0)
        return std::nullopt;
    try {
        return ProgressRules::TutorialStepRewards(player.catalogue.GetFTUEConfig().ParseData(),
                                                  ProgressRules::OutOfFuelStep);
    } catch (const std::invalid_argument&) {
        return std::nullopt;  // a catalogue without the tutorial's tables has no such step
    }
}

/// Whether the wallet holds a price's amounts of the currencies of the `counted` types.
ActionOutcome HoldsPrice(const ProfileRecord& record, const ConfigDatabase& catalogue,
                         const BuyableInfo& price, std::span<const CurrencyType> counted) {
    // The wallet reads a copy of the amounts: nothing here may change them.
    CurrencyAmounts held = record.wallet.currencies;
    const UserWallet wallet(catalogue, held);
    // With no types in `counted` the loop never runs and the price passes whatever the wallet
    // holds. `UnlockCar` relies on this to ask about ownership alone.
    for (const CurrencyType type : counted) {
        if (!wallet.HasEnoughCurrencyType(type, price))
            return ActionOutcome::CannotPay(std::string(CannotPay));
    }
    return {};
}

}  // namespace

ActionOutcome Purchase(PlayerLedger player, const IBuyable& buyable) {
    if (buyable.BuyInfo().IsIap())
        return ActionOutcome::NotAllowed("That is sold for money, through billing");
    // Unlike the wallets of the checks, this one is built on the record's own amounts, so its
    // debit changes the record.
    UserWallet wallet(player.catalogue, player.record.wallet.currencies);
    // The whole price is tested before any of it is taken, so a player who is short in one
    // currency keeps the others untouched.
    if (!wallet.HasEnoughCurrency(buyable) || !wallet.DebitCurrency(buyable))
        return ActionOutcome::CannotPay(std::string(CannotPay));
    ActionOutcome bought{.granted = buyable.Rewards()};
    player.ApplyRewards(bought.granted);
    return bought;
}

ActionOutcome CanPay(const ProfileRecord& record, const ConfigDatabase& catalogue,
                     std::span<const GenericCurrency> price) {
    // Lines of the same currency are added up before they are compared. With 100 held, two lines
    // of 60 would each pass alone, but their total of 120 is refused.
    OrderedMap<UniqueId, int64_t> total;
    for (const GenericCurrency& line : price) {
        // A negative line would lower the total: 100 and -60 of one currency would pass with only
        // 40 held.
        if (line.amount < 0) return ActionOutcome::NotAllowed("A price is negative");
        total[line.id] += line.amount;
    }
    // The wallet reads a copy of the amounts: nothing here may change them.
    CurrencyAmounts held = record.wallet.currencies;
    const UserWallet wallet(catalogue, held);
    for (const auto& [currency, amount] : total) {
        if (amount > wallet.GetCurrencyAmount(currency))
            return ActionOutcome::CannotPay(std::string(CannotPay));
    }
    return {};
}

ActionOutcome Pay(PlayerLedger player, std::span<const GenericCurrency> price) {
    // The full list is checked before the first debit, so the loop below does not stop half way
    // with some lines paid and others not. The successful outcome is also what is returned, with
    // nothing granted in it.
    ActionOutcome paid = CanPay(player.record, player.catalogue, price);
    if (!paid.Done()) return paid;
    UserWallet wallet(player.catalogue, player.record.wallet.currencies);
    for (const GenericCurrency& line : price) wallet.DebitCurrency(line.id, line.amount);
    return paid;
}

ActionOutcome BuyPack(PlayerLedger player, UniqueId packId) {
    const auto pack = player.catalogue.Packs().Get(packId);
    if (!pack) return ActionOutcome::Unknown("There is no such pack");
    // A pack sold for money is refused inside `Purchase`; it reaches the player through
    // `GrantBilledPack` instead.
    return Purchase(player, *pack);
}

std::optional<DateTime> OfferEndsAt(const PlayerOffer& offer, const ConfigDatabase& catalogue) {
    const auto data = catalogue.Offers().Get(offer.offerId);
    if (!data) return std::nullopt;
    // The end follows from the player's own start time and the catalogue's duration in seconds, so
    // a changed duration also moves the end of offers already held.
    return offer.startsAt.AddSeconds(data->config->duration);
}

bool IsOnSale(const PlayerOffer& offer, const ConfigDatabase& catalogue, DateTime now) {
    const std::optional<DateTime> end = OfferEndsAt(offer, catalogue);
    // The end itself is excluded: an offer that starts at 12:00:00 and lasts 3600 seconds is on
    // sale at 12:59:59 and no longer at 13:00:00. An offer that the catalogue does not know has no
    // end and is not on sale.
    return end && now < *end;
}

bool IsSold(const PlayerOffer& offer, const ConfigDatabase& catalogue, DateTime now) {
    // Moving the clock back by the grace lengthens the sale by as much, so a request made in time
    // may arrive a little late. Were the grace 10 seconds, an offer ending at 13:00:00 would still
    // be sold at 13:00:09 and refused at 13:00:10. Screens that should stop at the shown end need
    // `IsOnSale`.
    return IsOnSale(offer, catalogue, now - RequestGrace);
}

ActionOutcome BuyOffer(PlayerLedger player, UniqueId offerId, DateTime now) {
    const auto offer = player.catalogue.Offers().Get(offerId);
    if (!offer) return ActionOutcome::Unknown("There is no such offer");
    const auto& held = player.record.offers;
    const auto found = std::ranges::find(held, offerId, &PlayerOffer::offerId);
    if (found == held.end()) return ActionOutcome::NotAllowed("The player has no such offer");
    if (!IsSold(*found, player.catalogue, now)) return ActionOutcome::NotAllowed("The offer's time is up");
    ActionOutcome bought = Purchase(player, *offer);
    if (!bought.Done()) return bought;
    // Only a paid offer leaves the record; a player who could not pay keeps it. It is looked up
    // again by its id, so nothing rests on `found` still being valid after the rewards were
    // applied.
    RemoveOffer(player.record, offerId);
    bought.offerBought = offerId;
    return bought;
}

ActionOutcome GrantBilledPack(PlayerLedger player, std::string_view sku) {
    for (const auto& pack : player.catalogue.Packs()) {
        // The first pack with the sku is granted. Packs sold for the game's currencies have an
        // empty one, so `sku` must not be empty here; `GrantBilled` refuses that before it calls.
        if (pack->BuyInfo().productSku != sku) continue;
        ActionOutcome bought{.granted = pack->Rewards()};
        player.ApplyRewards(bought.granted);
        return bought;
    }
    return ActionOutcome::NotAllowed("No pack is sold under that sku");
}

// Goes through the offers in the order the record holds them and skips those whose time is up: if
// two share a sku and the first has expired, the second is returned.
std::optional<UniqueId> OfferSoldUnder(const ProfileRecord& record, const ConfigDatabase& catalogue,
                                       std::string_view sku, DateTime now) {
    for (const PlayerOffer& held : record.offers) {
        const auto offer = catalogue.Offers().Get(held.offerId);
        if (offer && offer->BuyInfo().productSku == sku && IsSold(held, catalogue, now)) return offer->id;
    }
    return std::nullopt;
}

ActionOutcome GrantBilledOffer(PlayerLedger player, std::string_view sku, DateTime now) {
    const std::optional<UniqueId> offerId = OfferSoldUnder(player.record, player.catalogue, sku, now);
    if (!offerId) return ActionOutcome::NotAllowed("The player holds no offer for sale under that sku");
    // The id came from a catalogue entry in `OfferSoldUnder`, so this lookup finds it. No wallet
    // is involved, as the price was paid through billing.
    ActionOutcome bought{.granted = player.catalogue.Offers()[*offerId]->Rewards(), .offerBought = offerId};
    player.ApplyRewards(bought.granted);
    RemoveOffer(player.record, *offerId);
    return bought;
}

StoreProvider::PurchaseContext BilledProduct(const ProfileRecord& record, const ConfigDatabase& catalogue,
                                             std::string_view sku) {
    using Kind = StoreProvider::PurchaseContext;
    const auto& tiers = catalogue.GetPiggyBankData().piggyBankConfigs.data;
    const auto& bank = record.piggyBank;
    // Only the bank's present tier counts: the sku of an earlier or later tier is not taken for
    // the piggy bank's.
    if (bank && bank->tier >= 0 && static_cast<size_t>(bank->tier) < tiers.size() &&
        tiers[static_cast<size_t>(bank->tier)].sku == sku)
        return Kind::PiggyBank;
    // Held, whether or not its time is up by either side's clock: one whose time is up grants nothing.
    const bool offer = std::ranges::any_of(record.offers, [&](const PlayerOffer& held) {
        const auto data = catalogue.Offers().Get(held.offerId);
        return data && data->BuyInfo().productSku == sku;
    });
    // The order settles a shared sku: the piggy bank first, then a held offer, then a pack. An
    // expired offer still answers `Offer`, so `GrantBilledOffer` refuses it and the sku does not
    // fall through to a pack.
    return offer ? Kind::Offer : Kind::Default;
}

ActionOutcome GrantBilled(PlayerLedger player, std::string_view sku, DateTime now) {
    // What the game's currencies buy has no sku, and is never billing's to grant.
    if (sku.empty()) return ActionOutcome::NotAllowed("That is not sold through billing");
    ActionOutcome granted;
    switch (BilledProduct(player.record, player.catalogue, sku)) {
        case StoreProvider::PurchaseContext::PiggyBank:
            granted = ProgressRules::ClaimPiggyBank(player, sku);
            break;
        case StoreProvider::PurchaseContext::Offer: granted = GrantBilledOffer(player, sku, now); break;
        case StoreProvider::PurchaseContext::Default: granted = GrantBilledPack(player, sku); break;
    }
    // A refused order leaves the time of the last one as it was.
    if (granted.Done()) player.record.lastOrderCreatedAt = now;
    return granted;
}

ActionOutcome UnlockCar(PlayerLedger player, UniqueId carId) {
    const auto car = player.Car(carId);
    if (!car) return ActionOutcome::Unknown("There is no such car");
    // The empty list of currencies leaves only the question of ownership; `Purchase` checks the
    // price just before it debits it.
    if (ActionOutcome refused = CanUnlockCar(*car, player.record, player.catalogue, {}); !refused.Done())
        return refused;
    return Purchase(player, *car->GetUnlockCost());
}

ActionOutcome CanUnlockCar(const CarItem& car, const ProfileRecord& record, const ConfigDatabase& catalogue,
                           std::span<const CurrencyType> counted) {
    // The view of the car and the record may have been made at different moments, so either one
    // saying that the car is owned is enough to refuse.
    if (car.Owned() || FindOwnedCar(record, car.GetUniqueId()))
        return ActionOutcome::NotAllowed("The car is owned already");
    return HoldsPrice(record, catalogue, car.GetUnlockCost()->BuyInfo(), counted);
}

ActionOutcome UpgradeCarPart(PlayerLedger player, UniqueId carId, CarPartIdentifier part) {
    std::string why;
    const auto car = player.OwnedCar(carId, why);
    if (!car) return ActionOutcome::NotAllowed(std::move(why));
    if (ActionOutcome refused = CanUpgradeCarPart(*car, part, player.record, player.catalogue);
        !refused.Done())
        return refused;
    // `CanUpgradeCarPart` has just made sure that the part can rise, so there is a next upgrade to
    // buy. One call buys one step.
    return Purchase(player, *car->GetNextPartUpgrade(part));
}

ActionOutcome CanUpgradeCarPart(const CarItem& car, CarPartIdentifier part, const ProfileRecord& record,
                                const ConfigDatabase& catalogue, std::span<const CurrencyType> counted) {
    // The reverse of the test in `CanUnlockCar`: here both the view and the record must hold the
    // car.
    if (!car.Owned() || !FindOwnedCar(record, car.GetUniqueId()))
        return ActionOutcome::NotAllowed("The player does not own that car");
    // Has to come before the next line, which dereferences the upgrade: `GetNextPartUpgrade` can
    // return null, as `CanUpgradeCarPartTo` allows for.
    if (!car.CanUpgrade(part)) return ActionOutcome::NotAllowed("That part cannot rise now");
    return HoldsPrice(record, catalogue, car.GetNextPartUpgrade(part)->BuyInfo(), counted);
}

// Counts every currency type listed below, for callers that want the full answer. A screen that
// wants to disregard a shortage of some type uses the other overload with a shorter list.
ActionOutcome CanUpgradeCarPart(const CarItem& car, CarPartIdentifier part, const ProfileRecord& record,
                                const ConfigDatabase& catalogue) {
    constexpr CurrencyType Every[] = {CurrencyType::Soft, CurrencyType::Hard, CurrencyType::Blueprint,
                                      CurrencyType::UpgradeKit};
    return CanUpgradeCarPart(car, part, record, catalogue, Every);
}

// Speaks for the wallet alone: whether the car is owned and whether the part may rise now are
// questions for `CanUpgradeCarPart`.
ActionOutcome CanUpgradeCarPartTo(const CarItem& car, CarPartIdentifier part, int level,
                                  const ProfileRecord& record, const ConfigDatabase& catalogue) {
    std::vector<std::shared_ptr<const IBuyable>> upgrades;
    // Gathers each step between the present level and the wanted one: from level 3 to 6, `ahead`
    // takes 1, 2 and 3. The steps go to the wallet as one list, since being able to pay for each
    // alone would not mean being able to pay for all.
    for (int ahead = 1; car.GetCurrentAbsoluteLevel(part) + ahead <= level; ++ahead) {
        const auto upgrade = car.GetNextPartUpgrade(part, ahead);
        // Past the last upgrade there is nothing more to pay, so a target beyond it is judged by
        // the steps that exist.
        if (!upgrade) break;
        upgrades.push_back(upgrade);
    }
    // The wallet reads a copy of the amounts: nothing here may change them.
    CurrencyAmounts held = record.wallet.currencies;
    if (!UserWallet(catalogue, held).HasEnoughCurrency(upgrades))
        return ActionOutcome::CannotPay(std::string(CannotPay));
    return {};
}

ActionOutcome BuyCustomization(PlayerLedger player, UniqueId carId, UniqueId customizationId) {
    std::string why;
    const auto car = player.OwnedCar(carId, why);
    if (!car) return ActionOutcome::NotAllowed(std::move(why));
    const auto look = std::ranges::find_if(car->customizations, [&](const CarCustomization& listed) {
        // A listed look may have no data, so the pointer is tested before its id is read.
        return listed.data && listed.data->id == customizationId;
    });
    if (look == car->customizations.end()) return ActionOutcome::NotAllowed("The car takes no such look");
    if (look->owned) return ActionOutcome::NotAllowed("The look is owned already");
    const LookOnSale sold = LookFor(*car, *look->data);
    // `LookFor` fills in the level and the price independently, so both are tested here, and the
    // price must be known to exist before it is dereferenced below.
    if (!sold.levelReached) return ActionOutcome::NotAllowed("The car's level is below the look's");
    if (!sold.price) return ActionOutcome::NotAllowed("The look has no price for this car");
    return Purchase(player, *sold.price);
}

LookOnSale LookFor(const CarItem& car, const CustomizationData& look) {
    // Levels count from 0 here, as they are stored.
    LookOnSale sold{.levelReached =
                        car.GetCurrentLevel(CarPartIdentifier::master) >= look.config->requiredCarLevel};
    const int tier = car.Data()->config->tier;
    // The car's tier picks the price. With prices for three tiers, cars of tier 0 to 2 have one,
    // while a car of tier 3 leaves `price` empty, which means not for sale for it. The price is
    // filled in even if the level is too low, so that it can be shown.
    if (tier >= 0 && static_cast<size_t>(tier) < look.config->buyInfoTiers.size())
        sold.price = look.GenerateBuyable(car.GetUniqueId(), tier);
    return sold;
}

ActionOutcome EquipCar(PlayerLedger player, UniqueId carId) {
    if (!player.catalogue.Cars().Get(carId)) return ActionOutcome::Unknown("There is no such car");
    // Being in the catalogue is not enough: `PayTutorialStep` and the refuelling step go by the
    // active car, so it must be one that the record owns.
    if (!FindOwnedCar(player.record, carId)) return ActionOutcome::NotAllowed("The player has no such car");
    player.record.activeCarId = carId;
    return {};
}

ActionOutcome EquipCustomization(PlayerLedger player, UniqueId carId, UniqueId customizationId,
                                 CustomizationType type) {
    // The worn look is one id of the car's entry: no view of the car is needed to change it.
    auto& cars = player.record.cars;
    const auto car = std::ranges::find(cars, carId, &ProfileRecord::CarResponse::carId);
    if (car == cars.end()) return ActionOutcome::NotAllowed("The player has no such car");
    // Stays without a value when the id is empty, and the switch then clears the slot: that is how
    // a look is taken off.
    std::optional<UniqueId> worn;
    if (!customizationId.IsEmpty()) {
        const auto look = player.catalogue.AllCustomizations().Get(customizationId);
        const bool bought = std::ranges::any_of(player.record.customizations, [&](const auto& owned) {
            // A look is owned for one car: the same look bought for another car does not count.
            return owned.carId == carId && owned.customizationId == customizationId;
        });
        // The type must match the catalogue's, or a decal could end up in the slot for paint. The
        // test for null comes first, since the type is read through the pointer.
        if (!look || look->config->type != type || !bought)
            return ActionOutcome::NotAllowed("The car owns no such look");
        worn = customizationId;
    }
    switch (type) {
        case CustomizationType::Pattern: car->activePattern = worn; break;
        case CustomizationType::Decal: car->activeDecal = worn; break;
        case CustomizationType::Paint: car->activePaint = worn; break;
    }
    return {};
}

ActionOutcome Refuel(PlayerLedger player, UniqueId carId, int price, DateTime now) {
    std::string why;
    const auto car = player.OwnedCar(carId, why);
    if (!car) return ActionOutcome::NotAllowed(std::move(why));
    const auto hard = player.catalogue.HardCurrencyData();
    if (!hard) return ActionOutcome::NotAllowed("The catalogue has no hard currency");
    // The price may be anything from the cost now to the cost one grace ago, because it was quoted
    // a little earlier and the cost falls as time passes. If it is 12 now and was 14 then, 12 to
    // 14 are accepted while 11 and 15 are refused.
    if (price < car->CostToFulfillServiceAt(now) || price > car->CostToFulfillServiceAt(now - RequestGrace))
        return ActionOutcome::NotAllowed("That is not the refill's price");
    // The game pays the step as it shows it, and tells of it before the refill; a refill told first is the
    // step's all the same, so that either order leaves the same record. The step pays by its one rule, and
    // nothing of it stays should the refill be refused.
    std::optional<ProfileRecord> untaught;
    if (const auto step = StepPayingRefill(player, *car)) {
        // The whole record is copied, as the step changes both its list of completed steps and
        // whatever its rewards touch. The copy must be made before the step is paid.
        untaught = player.record;
        // The outcome need not be looked at: `StepPayingRefill` has just found the step unpaid.
        // Its rewards reach the wallet before `Pay` checks it, so they can cover the refill.
        ProgressRules::PayTutorialStep(player, ProgressRules::OutOfFuelStep, *step);
    }
    const GenericCurrency cost[] = {{hard->id, price}};
    ActionOutcome paid = Pay(player, cost);
    if (!paid.Done()) {
        if (untaught) player.record = std::move(*untaught);
        return paid;
    }
    // The refill changes only this view of the car until `Store` writes it to the record, and it
    // comes after the payment, so a refused one leaves the tank as it was.
    car->FulfillService();
    player.Store(*car);
    return paid;
}

// No value means that the deal is free. If several amounts are listed, the first is the price.
std::optional<GenericCurrency> DailyDealPrice(const DailyDeals::DailyDeal& deal) {
    if (deal.buyInfoCurrency.empty()) return std::nullopt;
    return deal.buyInfoCurrency.front();
}

bool IsSoldOut(const DailyDeals::DailyDeal& deal) {
    return deal.availableAmount <= 0;
}

// `agreed` is the deal as the buyer saw it. It supplies the id and the price to compare; stock and
// contents are read from the deal in the record.
ActionOutcome CanBuyDailyDeal(const ProfileRecord& record, const ConfigDatabase& catalogue,
                              const DailyDeals::DailyDeal& agreed) {
    const auto& deals = record.dailyDeals.deals;
    const auto deal = std::ranges::find(deals, agreed.id, &DailyDeals::DailyDeal::id);
    if (deal == deals.end()) return ActionOutcome::NotAllowed("There is no such deal today");
    if (IsSoldOut(*deal)) return ActionOutcome::NotAllowed("That deal is sold out");
    // `BuyDailyDeal` dereferences this reward without asking again, so an empty deal has to be
    // refused here.
    if (!deal->rewards.ToReward()) return ActionOutcome::NotAllowed("That deal holds nothing");
    const std::optional<GenericCurrency> price = DailyDealPrice(*deal);
    // Compares currency and amount, and also whether there is a price at all: a deal seen at 50
    // that now costs 60 is refused, and so is one seen as free that now has a price.
    if (price != DailyDealPrice(agreed))
        return ActionOutcome::NotAllowed("The deal has been renewed at another price");
    if (!price) return {};
    return CanPay(record, catalogue, std::span(&*price, 1));
}

ActionOutcome BuyDailyDeal(PlayerLedger player, const DailyDeals::DailyDeal& agreed) {
    ActionOutcome bought = CanBuyDailyDeal(player.record, player.catalogue, agreed);
    if (!bought.Done()) return bought;
    // `CanBuyDailyDeal` has found this id already, so the search cannot miss. The result is a
    // reference, so lowering the stock below changes the record itself.
    auto& deal = *std::ranges::find(player.record.dailyDeals.deals, agreed.id, &DailyDeals::DailyDeal::id);
    if (const std::optional<GenericCurrency> price = DailyDealPrice(deal)) {
        ActionOutcome paid = Pay(player, std::span(&*price, 1));
        if (!paid.Done()) return paid;
    }
    // Comes after the payment, so a refused one uses up no stock; a free deal skips the payment
    // but still uses one.
    --deal.availableAmount;
    bought.granted = {*deal.rewards.ToReward()};
    player.ApplyRewards(bought.granted);
    return bought;
}

}  // namespace velkor::PurchaseRules
