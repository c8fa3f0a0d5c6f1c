#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "data/cars/car_part_identifier.h"
#include "data/cars/customization_type.h"
#include "data/economy/generic_currency.h"
#include "engine/core/date_time.h"
#include "metagame/economy/action_outcome.h"
#include "metagame/economy/player_ledger.h"
#include "metagame/providers/store_provider.h"

namespace velkor {

class IBuyable;

/// The rules of what a player buys with the game's currencies, over their record and the catalogue. The game
/// applies them to its copy of the record as the player buys, and the backend to the stored one when the
/// request arrives, so both agree. Each checks everything before it changes anything: a refused purchase
/// leaves the record as it was.
namespace PurchaseRules {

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

/// One of the offers that the record holds; a bought offer leaves it. Whether the offer is still on sale is
/// the caller's to tell, by the offers it has given the record.
ActionOutcome BuyOffer(PlayerLedger player, UniqueId offerId);

/// Grants what a pack sold under a billing product holds, once billing has been paid for it.
ActionOutcome GrantBilledPack(PlayerLedger player, std::string_view sku);

/// The record's offer that is sold under a billing product, if any.
std::optional<UniqueId> OfferSoldUnder(const ProfileRecord& record, const ConfigDatabase& catalogue,
                                       std::string_view sku);

/// Grants what the record's offer sold under a billing product holds, once billing has been paid for it; the
/// offer leaves the record.
ActionOutcome GrantBilledOffer(PlayerLedger player, std::string_view sku);

/// Grants what a billing product that has been paid for holds, by the purchase context that was set for it:
/// the piggy bank's tier, the record's offer sold under it, or else the store pack. The record keeps when its
/// last order was granted, which marks a player who has paid.
ActionOutcome GrantBilled(PlayerLedger player, StoreProvider::PurchaseContext context, std::string_view sku,
                          DateTime grantedAt);

/// Pays the car's first master level and owns it.
ActionOutcome UnlockCar(PlayerLedger player, UniqueId carId);

/// Pays the part's next level and raises it; the master part also refuels.
ActionOutcome UpgradeCarPart(PlayerLedger player, UniqueId carId, CarPartIdentifier part);

/// Pays a look at the price of the car's tier and owns it; the car's level must have reached the look's.
ActionOutcome BuyCustomization(PlayerLedger player, UniqueId carId, UniqueId customizationId);

/// Makes an owned car of the catalogue the one that the player races and the garage shows.
ActionOutcome EquipCar(PlayerLedger player, UniqueId carId);

/// Puts an owned look of an owned car on it; the empty id takes the car's look of that type off.
ActionOutcome EquipCustomization(PlayerLedger player, UniqueId carId, UniqueId customizationId,
                                 CustomizationType type);

/// Fills an owned car's tank for `price` of the hard currency. The game prices a refill as it sends it, while
/// the tank goes on filling, so a request that crosses a minute on its way asks the price of the minute
/// before: that price, or the one of `now`, is paid; nothing else. The tutorial's out-of-fuel step pays for
/// the refill that it teaches, of the active car's empty tank: while that step is unpaid, it is paid first
/// (`ProgressRules::PayTutorialStep`), whether the game tells of the step before the refill or after.
ActionOutcome Refuel(PlayerLedger player, UniqueId carId, int price, DateTime now);

/// What a deal of the day costs: the first line of its price alone, as the store shows it; none when it is
/// free.
std::optional<GenericCurrency> DailyDealPrice(const DailyDeals::DailyDeal& deal);

/// Whether the record's deal of the day of `agreed`'s id may be bought at `agreed`'s price, the one that the
/// store showed the player: refused for a deal that the record lacks, one sold out or holding nothing, one
/// renewed at another price since, and a price that the wallet cannot pay (`CannotPay`). Changes nothing.
ActionOutcome CanBuyDailyDeal(const ProfileRecord& record, const ConfigDatabase& catalogue,
                              const DailyDeals::DailyDeal& agreed);

/// Pays a deal of the day's price, lowers its stock and grants it, as `CanBuyDailyDeal` allows.
ActionOutcome BuyDailyDeal(PlayerLedger player, const DailyDeals::DailyDeal& agreed);

}  // namespace PurchaseRules

}  // namespace velkor
