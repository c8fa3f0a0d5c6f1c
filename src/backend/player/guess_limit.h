#pragma once

#include <cstdint>
#include <string_view>

#include "backend/player/rate_limit.h"
#include "platform/network/limit_warning.h"

namespace velkor {

/// How often a route that checks a secret (a recovery code) may check one: `perAccountPerHour` guesses for
/// each account, and `perSecond` for the whole route, which bounds what many accounts together can try. The
/// secrets are too long to guess; this keeps the trying from costing the server its work too.
class GuessLimit {
public:
    struct Settings {
        int perAccountPerHour = 10;  ///< at once, and then at that pace; 0 bounds nothing
        int perSecond = 10;          ///< for every account together; 0 bounds nothing
    };

    /// `what` names the secrets, and the setting, in the log.
    GuessLimit(Settings settings, std::string_view what);

    /// Takes one guess from the account's share and the route's; false when either has none left.
    bool Take(int64_t account, double now);

private:
    RateLimit _accounts;
    RateLimit _route;
    LimitWarning _refusing;
};

}  // namespace velkor
