/*
 * Finds a car's part by identifier; the result points into the configuration's own map.
 */
#include "data/cars/car_data.h"

namespace velkor {

const CarPart* CarConfig::FindPart(CarPartIdentifier part) const {
    const auto found = partUpgrades.find(part);
    return found == partUpgrades.end() || found->second.levels.empty() ? nullptr : &found->second;
}

}  // namespace velkor
