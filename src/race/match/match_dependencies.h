#pragma once

#include <memory>

#include "race/match/car_state_keeper_map.h"
#include "race/match/net_time_sampler.h"

namespace velkor {

/// What differs between the simulations of an online, an offline, a replayed and a served race.
class IMatchDependencyInjection {
public:
    virtual ~IMatchDependencyInjection() = default;

    virtual std::shared_ptr<ICarStateKeeperMap> StateKeeperMap() const = 0;
    virtual std::shared_ptr<INetTimeSampler> GetNetTimeSampler() const = 0;
};

}  // namespace velkor
