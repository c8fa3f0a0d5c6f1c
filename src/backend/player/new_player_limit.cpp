/*
 * Counts new players against the bucket of their address block, and passes each refusal to the
 * warning.
 */
#include "backend/player/new_player_limit.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/network/address_block.h"

namespace velkor {

NewPlayerLimit::NewPlayerLimit(Settings settings)
    : _blocks({static_cast<double>(std::max(settings.perHour, 0)), static_cast<double>(settings.perHour),
               settings.addresses}),
      _refusing(fmt::format(
          "An address has made as many players as it may (newPlayers.perHour {}, -new-players); it "
          "makes more only at that pace",
          settings.perHour)) {}

bool NewPlayerLimit::Take(const std::string& address, double now) {
    if (_blocks.Take(AddressBlock(address), now)) return true;
    _refusing.Refused(now);
    return false;
}

}  // namespace velkor
