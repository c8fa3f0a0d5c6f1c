#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "data/cars/car_part_identifier.h"
#include "data/cars/customization_type.h"
#include "data/economy/currency_data.h"
#include "data/economy/generic_currency.h"
#include "engine/core/date_time.h"
#include "metagame/economy/action_outcome.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/providers/store_provider.h"

namespace velkor {

class CarItem;
class CustomizationBuyable;
class IBuyable;
struct CustomizationData;

/// The rules of what a player buys with the game's currencies, over their record and the catalogue. The game
/// applies them to its copy of the record as the player buys, and the backend to the stored one when the
/// request arrives, so both agree. Each checks everything before it changes anything: a refused purchase
/// leaves the record as it was.
namespace PurchaseRules {

/// The longest that a request may take from the game, which judged it by its clock, to the backend, which
/// judges it by its own: a price or a sale that held when the game sent it still holds this long after.
inline constexpr TimeSpan RequestGrace = TimeSpan::FromMinutes(1);

/// Debits the whole price of a buyable and grants what it holds. Refused for a billing product, or a price
/// that the wallet cannot pay.
ActionOutcome Purchase(PlayerLedger player, const IBuyable& buyable);

/// Whether the wallet holds a price written as a list of amounts, such as a deal's; an amount may repeat a
/// currency. Changes nothing.
ActionOutcome CanPay(const ProfileRecord& record, const ConfigDatabase& catalogue,
                     std::span<const GenericCurrency> price);

/// Pays a price written as a list of amounts, as `CanPay` allows.
ActionOutcome Pay(PlayerLedger player, std::span<const GenericCurrency> price);

/// A store pack of the catalogue.
ActionOutcome BuyPack(PlayerLedger player, UniqueId packId);

/// When an offer that the record holds stops being on sale: its time runs from the moment it was given. None
/// for an offer that the catalogue lacks.
std::optional<DateTime> OfferEndsAt(const PlayerOffer& offer, const ConfigDatabase& catalogue);

/// Whether an offer that the record holds is on sale at `now`: the catalogue has it, and its time, which runs
/// from the moment it was given, is not up. The screens show an offer by this alone, and the rules sell it by
/// this with a grace (`IsSold`).
bool IsOnSale(const PlayerOffer& offer, const ConfigDatabase& catalogue, DateTime now);

/// Whether an offer that the record holds is sold to a purchase judged at `now`: while it is on sale
/// (`IsOnSale`) or was, `RequestGrace` before `now`, so that one bought in its last moments by one side's
/// clock is sold by the other's too. One rule for every way an offer is bought, with the game's currencies
/// or through billing.
bool IsSold(const PlayerOffer& offer, const ConfigDatabase& catalogue, DateTime now);

/// One of the offers that the record holds, while it is sold (`IsSold`). A bought offer leaves the record,
/// and the outcome names it (`offerBought`).
ActionOutcome BuyOffer(PlayerLedger player, UniqueId offerId, DateTime now);

/// Grants what a pack sold under a billing product holds, once billing has been paid for it.
ActionOutcome GrantBilledPack(PlayerLedger player, std::string_view sku);

/// The record's offer sold at `now` (`IsSold`) under a billing product, if any.
std::optional<UniqueId> OfferSoldUnder(const ProfileRecord& record, const ConfigDatabase& catalogue,
                                       std::string_view sku, DateTime now);

/// Grants what the record's offer sold under a billing product holds (`OfferSoldUnder`), once billing has
/// been paid for it; the offer leaves the record, and the outcome names it (`offerBought`), as `BuyOffer`'s
/// does. An offer whose time is up, grace and all, grants nothing.
ActionOutcome GrantBilledOffer(PlayerLedger player, std::string_view sku, DateTime now);

/// What a billing product that has been paid for is, for this player: the piggy bank's tier when the bank's
/// tier is the one sold under the sku, else an offer that the record holds under it, else a store pack. It
/// reads the record and the catalogue alone, which the game and the backend hold alike, so that the game as
/// it claims its order and the backend as billing tells of it grant the same.
StoreProvider::PurchaseContext BilledProduct(const ProfileRecord& record, const ConfigDatabase& catalogue,
                                             std::string_view sku);

/// Grants what a billing product that has been paid for at `now` holds, as `BilledProduct` tells it: the
/// piggy bank's tier, the record's offer on sale under it, or the store pack. The record keeps when its last
/// order was granted, which marks a player who has paid.
ActionOutcome GrantBilled(PlayerLedger player, std::string_view sku, DateTime now);

/// Pays the car's first master level and owns it. Refused as `CanUnlockCar` refuses it.
ActionOutcome UnlockCar(PlayerLedger player, UniqueId carId);

/// Whether the car may be unlocked now, and why not, changing nothing: not allowed for a car owned already;
/// `CannotPay` when the wallet is short of the unlock's price in the currencies of the `counted` types, as
/// `CanUpgradeCarPart` counts them.
ActionOutcome CanUnlockCar(const CarItem& car, const ProfileRecord& record, const ConfigDatabase& catalogue,
                           std::span<const CurrencyType> counted);

/// Pays the part's next level and raises it; the master part also refuels. Refused as
/// `CanUpgradeCarPart` refuses it.
ActionOutcome UpgradeCarPart(PlayerLedger player, UniqueId carId, CarPartIdentifier part);

/// Whether the part's next level may be bought now, and why not, changing nothing: not allowed for a car that
/// the player does not own or a part that cannot rise yet; `CannotPay` when the wallet is short of the
/// price's currencies of the `counted` types. The buy counts every type; a screen's "ready" badge counts
/// those it promises, as a level-up's blueprints, and leaves the coins to the buy.
ActionOutcome CanUpgradeCarPart(const CarItem& car, CarPartIdentifier part, const ProfileRecord& record,
                                const ConfigDatabase& catalogue, std::span<const CurrencyType> counted);
/// Of every type.
ActionOutcome CanUpgradeCarPart(const CarItem& car, CarPartIdentifier part, const ProfileRecord& record,
                                const ConfigDatabase& catalogue);

/// Whether the wallet pays, all at once, every upgrade of the car's part from its next absolute level up to
/// `level`, the prices summed by currency; a part at that level already needs none. Changes nothing. The
/// tutorial's stage-up leads the player to a module by it.
ActionOutcome CanUpgradeCarPartTo(const CarItem& car, CarPartIdentifier part, int level,
                                  const ProfileRecord& record, const ConfigDatabase& catalogue);

/// A look as it is sold for one car: its price at the car's tier, and whether the car's level has reached the
/// look's. `BuyCustomization` sells by it, and the garage shows it.
struct LookOnSale {
    std::shared_ptr<const CustomizationBuyable>
        price;  ///< null when the look has no price for the car's tier
    bool levelReached = false;
};
LookOnSale LookFor(const CarItem& car, const CustomizationData& look);

/// Pays a look at the price of the car's tier and owns it; the car's level must have reached the look's.
ActionOutcome BuyCustomization(PlayerLedger player, UniqueId carId, UniqueId customizationId);

/// Makes an owned car of the catalogue the one that the player races and the garage shows.
ActionOutcome EquipCar(PlayerLedger player, UniqueId carId);

/// Puts an owned look of an owned car on it; the empty id takes the car's look of that type off.
ActionOutcome EquipCustomization(PlayerLedger player, UniqueId carId, UniqueId customizationId,
                                 CustomizationType type);

/// Fills an owned car's tank for `price` of the hard currency. The game prices a refill as it sends it, while
/// the tank goes on filling, so a request on its way (`RequestGrace`) asks the price of a moment before:
/// that price, or the one of `now`, is paid; nothing else. The tutorial's out-of-fuel step pays for
/// the refill that it teaches, of the active car's empty tank: while that step is unpaid, it is paid first
/// (`ProgressRules::PayTutorialStep`), whether the game tells of the step before the refill or after.
ActionOutcome Refuel(PlayerLedger player, UniqueId carId, int price, DateTime now);

/// What a deal of the day costs: the first line of its price alone, as the store shows it; none when it is
/// free.
std::optional<GenericCurrency> DailyDealPrice(const DailyDeals::DailyDeal& deal);

/// Whether a deal of the day has none left to sell today.
bool IsSoldOut(const DailyDeals::DailyDeal& deal);

/// Whether the record's deal of the day of `agreed`'s id may be bought at `agreed`'s price, the one that the
/// store showed the player: refused for a deal that the record lacks, one sold out or holding nothing, one
/// renewed at another price since, and a price that the wallet cannot pay (`CannotPay`). Changes nothing.
ActionOutcome CanBuyDailyDeal(const ProfileRecord& record, const ConfigDatabase& catalogue,
                              const DailyDeals::DailyDeal& agreed);

/// Pays a deal of the day's price, lowers its stock and grants it, as `CanBuyDailyDeal` allows.
ActionOutcome BuyDailyDeal(PlayerLedger player, const DailyDeals::DailyDeal& agreed);

}  // namespace PurchaseRules

}  // namespace velkor
