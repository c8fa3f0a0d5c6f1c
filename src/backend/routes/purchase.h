#pragma once

#include <vector>

namespace velkor {

class RouteContext;
struct PlayerOffer;

/// The player's offers on sale now: grants each offer of the schedule whose time has come, once, and drops
/// those bought or expired. Only such a change is stored.
std::vector<PlayerOffer> CurrentOffers(RouteContext& context);

}  // namespace velkor
