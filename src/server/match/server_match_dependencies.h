#pragma once

#include "race/match/match_dependencies.h"

namespace velkor {

/// What a served race simulates with: it keeps no car's states, and runs on the live network clock.
class ServerMatchDependencyInjection final : public IMatchDependencyInjection {
public:
    std::shared_ptr<ICarStateKeeperMap> StateKeeperMap() const override { return _stateKeeperMap; }
    std::shared_ptr<INetTimeSampler> GetNetTimeSampler() const override { return _netTimeSampler; }

private:
    std::shared_ptr<ICarStateKeeperMap> _stateKeeperMap = std::make_shared<NullCarStateKeeperMap>();
    std::shared_ptr<INetTimeSampler> _netTimeSampler = std::make_shared<NetTimeSampler>();
};

}  // namespace velkor
