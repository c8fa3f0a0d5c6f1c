#pragma once

#include <vector>

namespace velkor {

class RouteContext;
struct ActionOutcome;
struct PlayerOffer;

/// The player's offers on sale now: grants each offer of the schedule whose time has come, once, and drops
/// those bought or expired. Only such a change is stored.
std::vector<PlayerOffer> CurrentOffers(RouteContext& context);

/// Stores what a purchase by the economy's rules did beyond the profile, which the rule has changed already:
/// the offer that it bought, kept as bought so that `CurrentOffers` never gives it again. Refuses one that
/// the economy refused, as `Require` does.
void StorePurchase(RouteContext& context, const ActionOutcome& outcome);

}  // namespace velkor
