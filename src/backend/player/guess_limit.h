#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/player/rate_limit.h"
#include "platform/network/limit_warning.h"

namespace velkor {

/// How often a route that checks a secret (a recovery code) may check one: `perAccountPerHour` guesses for
/// each account, and `perAddressPerSecond` for each block of addresses (`AddressBlock`: an IPv4 address, an
/// IPv6 /64), which bounds what many accounts of one address can try without letting one address spend the
/// guesses of everyone else. The secrets are too long to guess; this keeps the trying from costing the server
/// its work too.
class GuessLimit {
public:
    struct Settings {
        int perAccountPerHour = 10;    ///< at once, and then at that pace; 0 bounds nothing
        int perAddressPerSecond = 10;  ///< for every account of one block together; 0 bounds nothing
        size_t addresses = 100'000;  ///< blocks kept that are guessing; beyond, the least recent is forgotten
    };

    /// `what` names the secrets in the log, `setting` the settings and `flag` the program's flag of
    /// `perAccountPerHour`, as its documents name them.
    GuessLimit(Settings settings, std::string_view what, std::string_view setting, std::string_view flag);

    /// Takes one guess from the account's share and its address's; false when either has none left.
    bool Take(int64_t account, const std::string& address, double now);

private:
    RateLimit _accounts;
    RateLimit _blocks;
    LimitWarning _refusing;
};

}  // namespace velkor
