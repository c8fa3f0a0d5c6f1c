#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/asset_list.h"
#include "engine/core/enum_names.h"

namespace velkor {

enum class Continent {
    Europe,
    AfricaMiddleEastAndIndia,
    LatinAmericaAndTheCaribbean,
    AsiaPacific,
    UnitedStatesCanadaAndPuertoRico,
    Other
};
VELKOR_ENUM_NAMES(Continent, Europe, AfricaMiddleEastAndIndia, LatinAmericaAndTheCaribbean, AsiaPacific,
                  UnitedStatesCanadaAndPuertoRico, Other);

/// A flag that a player can race under.
struct FlagData {
    UniqueId id;
    std::string name;
    std::string code;  ///< the upper-case country code
    Continent continent = Continent::Europe;
    bool isDefault = false;
    std::string sprite;
    std::vector<UniqueId> enemys;  ///< rival flags

    UniqueId GetUniqueId() const { return id; }

    /// The flags of a continent, ordered by country name.
    static std::vector<std::shared_ptr<FlagData>> OfContinent(const AssetList<FlagData>& flags,
                                                              Continent continent);
    /// The flag of a country code, which may be in either case. Null when no flag has it.
    static std::shared_ptr<FlagData> Get(const AssetList<FlagData>& flags, std::string_view code);

    void Fields(auto& field) {
        field("id", id);
        field("countryName", name);
        field("countryCode", code);
        field("continent", continent);
        field("isDefault", isDefault);
        field("sprite", sprite);
        field("enemys", enemys);
    }
};

/// A picture that a player can show beside their name.
struct ProfileImageData {
    UniqueId id;
    std::string sprite;

    UniqueId GetUniqueId() const { return id; }

    void Fields(auto& field) {
        field("id", id);
        field("sprite", sprite);
    }
};

}  // namespace velkor
