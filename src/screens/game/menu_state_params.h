#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/cars/car_part_identifier.h"
#include "foundation/unique_id.h"
#include "ui/framework/game_state.h"

namespace velkor {

class CarItem;

/// The chests to open, the next first. `onContinue` is handed to the rewards summary that ends the
/// opening, with the step that shows the new-car prompt; it may be empty.
struct ChestStateParam final : IGameStateParam {
    using Continuation = std::function<void(std::function<void()>)>;

    ChestStateParam(std::vector<UniqueId> chests, Continuation onContinue = nullptr)
        : chests(std::move(chests)), onContinue(std::move(onContinue)) {}
    ChestStateParam(UniqueId chest, Continuation onContinue = nullptr)
        : ChestStateParam(std::vector{chest}, std::move(onContinue)) {}

    std::vector<UniqueId> chests;
    Continuation onContinue;
};

struct CarUpgradeStateParam final : IGameStateParam {
    std::shared_ptr<CarItem> car;
    CarPartIdentifier part = CarPartIdentifier::master;
};

}  // namespace velkor
