/*
 * Stores a car's loaded configuration and sums parameters from it. The calculations start from the
 * base parameters and add upgrade entries part by part through AggregatePartCarParams; before the
 * first load they give default parameters.
 */
#include "data/cars/car_part_base_data.h"

#include <algorithm>

#include "data/cars/car_data.h"

namespace velkor {

void CarPartBaseData::ReceiveData(CarConfig data) {
    for (CarPartIdentifier part : GetAllCarParts()) {
        if (!data.partUpgrades.contains(part)) continue;
        // The entries must be stamped before the move below, since the stored configuration is
        // const.
        for (UpgradeLevel& entry : data.partUpgrades.at(part).levels) {
            entry.carId = id;
            entry.part = part;
        }
    }
    config = std::make_shared<const CarConfig>(std::move(data));
}

CarParams CarPartBaseData::ComputeCarParams(const PartLevels& levels) const {
    if (!config) return {};
    CarParams params = config->baseParams;
    for (const auto& [part, level] : levels) params = AggregatePartCarParams(params, part, level);
    return params;
}

CarParams CarPartBaseData::ComputePartCarParams(CarPartIdentifier part, int absoluteLevel) const {
    return config ? AggregatePartCarParams(config->baseParams, part, absoluteLevel) : CarParams{};
}

CarParams CarPartBaseData::AggregatePartCarParams(CarParams params, CarPartIdentifier part,
                                                  int absoluteLevel) const {
    const CarPart* upgrades = config ? config->FindPart(part) : nullptr;
    if (!upgrades) return params;
    const int last = std::clamp(absoluteLevel, 0, upgrades->GetMaxAbsoluteLevel());
    // Entries are increments, and entry 0 counts too. With a base top speed of 50 and entries of
    // 0, 2 and 3, level 1 gives 52, and level 9 is clamped to 2 and gives 55.
    for (int i = 0; i <= last; ++i) params = params + upgrades->levels[i].partParams;
    return params;
}

std::vector<CarPartIdentifier> CarPartBaseData::GetSupportedParts() const {
    std::vector<CarPartIdentifier> parts;
    if (!config) return parts;
    for (const auto& [part, upgrades] : config->partUpgrades) parts.push_back(part);
    return parts;
}

}  // namespace velkor
