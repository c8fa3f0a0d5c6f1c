#pragma once

#include <string>

#include "backend/player/rate_limit.h"
#include "platform/network/limit_warning.h"

namespace velkor {

/// How often one key (an account, a block of addresses) may ask a route that costs the server work: `burst`
/// times at once, and then `perMinute` times a minute. It says in the log, once, when it begins to refuse.
class RouteLimit {
public:
    struct Settings {
        double perMinute = 0.0;  ///< once the burst is spent; 0 bounds nothing
        double burst = 0.0;
    };

    /// `warning` is what the log says when it begins to refuse: it names the setting.
    RouteLimit(Settings settings, std::string warning);

    /// Takes one from the key's share; false, and said once in the log, when it has none left.
    bool Take(const std::string& key, double now);
    /// Whether the key's share is spent, taking nothing; said once in the log as a refusal when it is.
    bool Spent(const std::string& key, double now);

private:
    RateLimit _keys;
    LimitWarning _refusing;
};

}  // namespace velkor
