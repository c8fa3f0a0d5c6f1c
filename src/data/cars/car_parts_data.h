#pragma once

#include <string>

#include "data/cars/car_params.h"
#include "data/cars/car_part_identifier.h"

namespace velkor {

/// A module's names, and the line that maps the stat it governs onto power.
struct CarPartConfig {
    std::string carPartKey;
    std::string attributeKey;
    int maxPowerValue = 0;
    int minPowerValue = 0;
    float minSimulationStat = 0.0f;
    float maxSimulationStat = 0.0f;

    void Fields(auto& field) {
        field("carPartKey", carPartKey);
        field("attributeKey", attributeKey);
        field("maxPowerValue", maxPowerValue);
        field("minPowerValue", minPowerValue);
        field("minSimulationStat", minSimulationStat);
        field("maxSimulationStat", maxSimulationStat);
    }
};

struct CarPartsConfig {
    static constexpr std::string_view TypeName = "CarPartsConfig";

    OrderedMap<CarPartIdentifier, CarPartConfig> parts;

    void Fields(auto& field) { field("parts", parts); }
};

struct CarPartData {
    std::string partIconName;
    CarPartConfig config;

    void Fields(auto& field) { field("partIconName", partIconName); }
};

/// The power of one module now, after its next upgrade and at its maximum.
struct StatsModel {
    float value = 0.0f;
    float nextValue = 0.0f;
    float maxLevelValue = 0.0f;
};

/// Each module part's name, icon and power range, as the asset gives them.
using PartIdentifierPartDataDictionary = OrderedMap<CarPartIdentifier, CarPartData>;

/// How the five modules are shown, and the power that a car's parameters are worth.
/// Asking about a part that the asset lacks throws std::out_of_range.
struct CarPartsData {
    PartIdentifierPartDataDictionary parts;

    void ReceiveData(const CarPartsConfig& data);

    const std::string& GetAttributeKey(CarPartIdentifier part) const;
    const std::string& GetPartKey(CarPartIdentifier part) const;
    const std::string& GetPartIconSprite(CarPartIdentifier part) const;

    int GetPower(const CarParams& params) const;

    /// Not clamped: a stat outside the simulation range gives a power outside the power range.
    int GetPower(CarPartIdentifier part, const CarParams& params) const;

    StatsModel GetStatsModel(CarPartIdentifier part, const CarParams& current, const CarParams& next,
                             const CarParams& max) const;

    void Fields(auto& field) { field("parts", parts); }
};

}  // namespace velkor
