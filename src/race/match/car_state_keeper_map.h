#pragma once

#include <memory>
#include <string>

#include "car/race_car_state.h"
#include "car/state/car_state_keeper.h"
#include "engine/core/ordered_map.h"

namespace velkor {

/// Decides which cars of a race keep their history of states.
class ICarStateKeeperMap {
public:
    virtual ~ICarStateKeeperMap() = default;

    virtual std::shared_ptr<ICarStateKeeper> CreateLocalCarStateKeeper(ClientId id) = 0;
    virtual std::shared_ptr<ICarStateKeeper> CreateCarStateKeeper(ClientId id) = 0;
};

/// No car does.
class NullCarStateKeeperMap : public ICarStateKeeperMap {
public:
    std::shared_ptr<ICarStateKeeper> CreateLocalCarStateKeeper(ClientId id) override;
    std::shared_ptr<ICarStateKeeper> CreateCarStateKeeper(ClientId id) override;
};

/// Only the local player's car does, so that a match and its replay can be compared.
class LocalCarStateKeeperMap final : public NullCarStateKeeperMap {
public:
    std::shared_ptr<ICarStateKeeper> CreateLocalCarStateKeeper(ClientId id) override;

    void Fields(auto& field) { field("map", _map); }

private:
    OrderedMap<std::string, std::shared_ptr<CarStateKeeper>> _map;  ///< by the client id's decimal text
};

}  // namespace velkor
