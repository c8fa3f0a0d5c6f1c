#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/date_time.h"
#include "foundation/unique_id.h"
#include "metagame/profile/daily_deals.h"
#include "metagame/profile/player_offer.h"

namespace velkor {

class ConfigDatabase;
class Random;

/// What the store holds for a player as time passes: the deals of the day and the offers of the schedule.
/// The backend draws and grants them by its clock, and the game takes its word for them.
namespace StoreSchedule {

/// New deals of the day, drawn from the pool with their prices, rewards and stock, once the current ones'
/// renewal time has passed; none before. Renewals fall on whole periods from midnight.
std::optional<DailyDeals> RenewedDailyDeals(const DailyDeals& current, const ConfigDatabase& catalogue,
                                            DateTime now, Random& random);

/// The offers that a player holds at `now`, and those of the schedule that this reading grants.
struct Offers {
    std::vector<PlayerOffer> onSale;
    /// Offers of the schedule given for the first time, each to be kept as granted so that it is never given
    /// again.
    std::vector<UniqueId> granted;
    /// Whether `onSale` differs from what the player held: an offer dropped, or one granted.
    bool changed = false;
};

/// The offers held that are neither bought nor over (`PurchaseRules::IsOnSale`), and each offer of the
/// schedule whose time, counted from the player's first day, has come and is not over, unless it was
/// granted before.
Offers CurrentOffers(std::span<const PlayerOffer> held, std::span<const UniqueId> bought,
                     std::span<const UniqueId> grantedBefore, DateTime firstDay,
                     const ConfigDatabase& catalogue, DateTime now);

}  // namespace StoreSchedule

}  // namespace velkor
