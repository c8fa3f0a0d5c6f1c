/*
 * Hands out state keepers: null ones by default, and a recording one for the local car in
 * LocalCarStateKeeperMap.
 */
#include "race/match/car_state_keeper_map.h"

namespace velkor {

std::shared_ptr<ICarStateKeeper> NullCarStateKeeperMap::CreateLocalCarStateKeeper(ClientId) {
    return std::make_shared<NullCarStateKeeper>();
}

std::shared_ptr<ICarStateKeeper> NullCarStateKeeperMap::CreateCarStateKeeper(ClientId) {
    return std::make_shared<NullCarStateKeeper>();
}

std::shared_ptr<ICarStateKeeper> LocalCarStateKeeperMap::CreateLocalCarStateKeeper(ClientId id) {
    // The map shares the keeper with the caller; a second call for the same id replaces the entry.
    return _map[std::to_string(id)] = std::make_shared<CarStateKeeper>();
}

}  // namespace velkor
