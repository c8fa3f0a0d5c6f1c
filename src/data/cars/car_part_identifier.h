#pragma once

#include <array>

#include "engine/core/enum_names.h"
#include "engine/core/ordered_map.h"

namespace velkor {

/// The master part is the car itself, and its level is the car's level. The other five are modules.
enum class CarPartIdentifier { master, engine, brake, intake, gearbox, suspension };
VELKOR_ENUM_NAMES(CarPartIdentifier, master, engine, brake, intake, gearbox, suspension);

/// The orders in which every loop and every screen walks the parts.
constexpr std::array<CarPartIdentifier, 6> GetAllCarParts() {
    using enum CarPartIdentifier;
    return {master, engine, gearbox, suspension, intake, brake};
}
constexpr std::array<CarPartIdentifier, 5> GetModulePartIdentifiers() {
    using enum CarPartIdentifier;
    return {engine, gearbox, suspension, intake, brake};
}

/// The absolute level of each part: the index of its current entry in the part's upgrade list.
using PartLevels = OrderedMap<CarPartIdentifier, int>;

/// Every part at level 0.
inline PartLevels StockPartLevels() {
    PartLevels levels;
    for (CarPartIdentifier part : GetAllCarParts()) levels[part] = 0;
    return levels;
}

}  // namespace velkor
