#pragma once

#include <functional>
#include <memory>

#include "data/cars/car_part_identifier.h"
#include "foundation/unique_id.h"
#include "ui/framework/game_state.h"

namespace velkor {

class CarItem;

struct ChestStateParam final : IGameStateParam {
    UniqueId chestId;
    std::function<void()> onContinue;  ///< may be empty
};

struct CarUpgradeStateParam final : IGameStateParam {
    std::shared_ptr<CarItem> car;
    CarPartIdentifier part = CarPartIdentifier::master;
};

}  // namespace velkor
