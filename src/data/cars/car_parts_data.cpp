/*
 * Turns a car's parameters into power figures for display. ReceiveData fills in each module's
 * range, and GetPower then maps the one stat that the module governs along a straight line onto
 * its power range.
 */
#include "data/cars/car_parts_data.h"

#include <stdexcept>

namespace velkor {

namespace {

float GoverningStat(CarPartIdentifier part, const CarParams& params) {
    switch (part) {
        case CarPartIdentifier::engine: return params.topSpeed;
        case CarPartIdentifier::brake: return params.breakConstant;
        case CarPartIdentifier::intake: return params.staticFrictionThreshold;
        case CarPartIdentifier::gearbox: return params.airDragCoeff;
        case CarPartIdentifier::suspension: return params.dynamicFriction;
        // The master part governs no stat. Car power is summed over the modules alone.
        case CarPartIdentifier::master: break;
    }
    return 0.0f;
}

}  // namespace

void CarPartsData::ReceiveData(const CarPartsConfig& data) {
    for (const auto& [part, config] : data.parts) {
        // GetPower divides by this difference, so it must not be zero. A maximum below the minimum
        // is accepted and makes power fall as the stat rises. Parts handled before a throw keep
        // their new ranges.
        if (config.maxSimulationStat == config.minSimulationStat) {
            throw std::invalid_argument("The simulation range of " + config.carPartKey + " is empty");
        }
        parts.at(part).config = config;
    }
}

const std::string& CarPartsData::GetAttributeKey(CarPartIdentifier part) const {
    return parts.at(part).config.attributeKey;
}

const std::string& CarPartsData::GetPartKey(CarPartIdentifier part) const {
    return parts.at(part).config.carPartKey;
}

const std::string& CarPartsData::GetPartIconSprite(CarPartIdentifier part) const {
    return parts.at(part).partIconName;
}

int CarPartsData::GetPower(const CarParams& params) const {
    int power = 0;
    // Each module is cut to a whole number before adding, so 10.6 and 10.6 make 20, not 21.
    for (CarPartIdentifier part : GetModulePartIdentifiers()) power += GetPower(part, params);
    return power;
}

int CarPartsData::GetPower(CarPartIdentifier part, const CarParams& params) const {
    const CarPartConfig& range = parts.at(part).config;
    // For stats from 20 to 70 and power from 100 to 600, a stat of 45 gives 0.5 and so a power of
    // 350.
    const float fraction = (GoverningStat(part, params) - range.minSimulationStat) /
                           (range.maxSimulationStat - range.minSimulationStat);
    const auto minPower = static_cast<float>(range.minPowerValue);
    const auto maxPower = static_cast<float>(range.maxPowerValue);
    return static_cast<int>(fraction * (maxPower - minPower) + minPower);
}

StatsModel CarPartsData::GetStatsModel(CarPartIdentifier part, const CarParams& current,
                                       const CarParams& next, const CarParams& max) const {
    // Uses the same whole-number power as GetPower, so a small gain may leave `value` and
    // `nextValue` equal.
    const auto power = [&](const CarParams& params) { return static_cast<float>(GetPower(part, params)); };
    return {power(current), power(next), power(max)};
}

}  // namespace velkor
