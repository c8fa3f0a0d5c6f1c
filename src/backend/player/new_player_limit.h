#pragma once

#include <cstddef>
#include <string>

#include "backend/player/rate_limit.h"
#include "platform/network/limit_warning.h"

namespace velkor {

/// How many players one address may make: `perHour` at once, and then one every hour / `perHour`. An address
/// is counted by its block (`AddressBlock`): an IPv4 address, or an IPv6 /64, which one subscriber holds
/// whole. It keeps at most `addresses` blocks that are making players, as `RateLimit` does: a block it does
/// not know yet is never refused. Times are in seconds on a steady clock.
class NewPlayerLimit {
public:
    struct Settings {
        int perHour = 60;  ///< 0 bounds nothing
        size_t addresses = 100'000;
    };

    explicit NewPlayerLimit(Settings settings);

    /// Takes one player from the address's share; false when it has none left.
    bool Take(const std::string& address, double now);

private:
    RateLimit _blocks;
    LimitWarning _refusing;
};

}  // namespace velkor
