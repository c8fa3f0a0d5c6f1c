#pragma once

#include <span>
#include <vector>

#include "data/economy/generic_currency.h"
#include "data/economy/rewards.h"

namespace velkor {

class IBuyable;
class PrivateProfile;
class RouteContext;
struct PlayerOffer;

/// Gives rewards with the game's own code, and refuels, which only the server does: a fuel reward fills the
/// car it names, or the active car.
void Grant(PrivateProfile& profile, std::span<const Reward> rewards);

/// Debits the whole price of a catalogue buyable and grants what it holds, with the game's own code; refuses
/// with "409", changing nothing, when the wallet cannot pay all of it.
void Purchase(PrivateProfile& profile, const IBuyable& buyable);

/// The same for a price written as a list of amounts, such as a deal's.
void Pay(PrivateProfile& profile, std::span<const GenericCurrency> price);

/// The player's offers on sale now: grants each offer of the schedule whose time has come, once, and drops
/// those bought or expired. Only such a change is stored.
std::vector<PlayerOffer> CurrentOffers(RouteContext& context);

}  // namespace velkor
