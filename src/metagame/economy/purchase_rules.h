#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "data/cars/car_part_identifier.h"
#include "data/economy/generic_currency.h"
#include "engine/core/date_time.h"
#include "metagame/economy/action_outcome.h"
#include "metagame/providers/store_provider.h"

namespace velkor {

class ConfigDatabase;
class IBuyable;
class PrivateProfile;

/// The rules of what a player buys with the game's currencies. The game applies them to its copy of the
/// profile as the player buys, and the backend to the stored one when the request arrives, so both agree.
/// Each checks everything before it changes anything: a refused purchase leaves the profile as it was.
namespace PurchaseRules {

/// Debits the whole price of a buyable and grants what it holds. Refused for a billing product, or a price
/// that the wallet cannot pay.
ActionOutcome Purchase(PrivateProfile& profile, const IBuyable& buyable);

/// Pays a price written as a list of amounts, such as a deal's; an amount may repeat a currency.
ActionOutcome Pay(PrivateProfile& profile, std::span<const GenericCurrency> price);

/// A store pack of the catalogue.
ActionOutcome BuyPack(PrivateProfile& profile, const ConfigDatabase& catalogue, UniqueId packId);

/// One of the offers that the profile holds; a bought offer leaves it. Whether the offer is still on sale is
/// the caller's to tell, by the offers it has given the profile.
ActionOutcome BuyOffer(PrivateProfile& profile, const ConfigDatabase& catalogue, UniqueId offerId);

/// Grants what a pack sold under a billing product holds, once billing has been paid for it.
ActionOutcome GrantBilledPack(PrivateProfile& profile, const ConfigDatabase& catalogue, std::string_view sku);

/// The profile's offer that is sold under a billing product, if any.
std::optional<UniqueId> OfferSoldUnder(const PrivateProfile& profile, const ConfigDatabase& catalogue,
                                       std::string_view sku);

/// Grants what the profile's offer sold under a billing product holds, once billing has been paid for it; the
/// offer leaves the profile.
ActionOutcome GrantBilledOffer(PrivateProfile& profile, const ConfigDatabase& catalogue,
                               std::string_view sku);

/// Grants what a billing product that has been paid for holds, by the purchase context that was set for it:
/// the piggy bank's tier, the profile's offer sold under it, or else the store pack.
ActionOutcome GrantBilled(PrivateProfile& profile, const ConfigDatabase& catalogue,
                          StoreProvider::PurchaseContext context, std::string_view sku);

/// Pays the car's first master level and owns it.
ActionOutcome UnlockCar(PrivateProfile& profile, UniqueId carId);

/// Pays the part's next level and raises it; the master part also refuels.
ActionOutcome UpgradeCarPart(PrivateProfile& profile, UniqueId carId, CarPartIdentifier part);

/// Pays a look at the price of the car's tier and owns it; the car's level must have reached the look's.
ActionOutcome BuyCustomization(PrivateProfile& profile, UniqueId carId, UniqueId customizationId);

/// Fills an owned car's tank for `price` of the hard currency. The game prices a refill as it sends it, while
/// the tank goes on filling, so a request that crosses a minute on its way asks the price of the minute
/// before: that price, or the one of `now`, is paid; nothing else.
ActionOutcome Refuel(PrivateProfile& profile, const ConfigDatabase& catalogue, UniqueId carId, int price,
                     DateTime now);

/// Pays the first line of a deal of the day's price, as the store shows it, lowers its stock and grants it.
ActionOutcome BuyDailyDeal(PrivateProfile& profile, UniqueId dealId);

}  // namespace PurchaseRules

}  // namespace velkor
