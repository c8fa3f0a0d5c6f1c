#pragma once

#include <string>
#include <vector>

#include "data/items/item_data.h"
#include "data/items/rarity.h"

namespace velkor {

enum class ChestType { Unknown, Daily, Free, Cycle, Store, Tutorial, Quest, Clan };
VELKOR_ENUM_NAMES(ChestType, Unknown, Daily, Free, Cycle, Store, Tutorial, Quest, Clan);

/// What a chest holds in one tour, or at one clan level. A fractional quantity rounds either way.
struct ChestRewards {
    int tour = 0;
    int level = 0;
    int minSoft = 0;
    int maxSoft = 0;
    float softDropRate = 0.0f;
    int minHard = 0;
    int maxHard = 0;
    float hardDropRate = 0.0f;
    float carsQuantity = 0.0f;
    int carsStacks = 0;
    float commonQuantity = 0.0f;
    int commonStacks = 0;
    float rareQuantity = 0.0f;
    int rareStacks = 0;
    float epicQuantity = 0.0f;
    int epicStacks = 0;
    float legendaryQuantity = 0.0f;
    int legendaryStacks = 0;

    int MinCarsQuantity() const;

    /// Chests hold nothing uncommon.
    float GetQuantityByRarity(Rarity rarity) const;
    int GetMinQuantityByRarity(Rarity rarity) const;
    int GetMaxQuantityByRarity(Rarity rarity) const;
    int GetStacksByRarity(Rarity rarity) const;

    /// Over all rarities.
    int GetMinQuantity() const;
    int GetMaxQuantity() const;

    void Fields(auto& field) {
        field("tour", tour);
        field("level", level);
        field("minSoft", minSoft);
        field("maxSoft", maxSoft);
        field("softDropRate", softDropRate);
        field("minHard", minHard);
        field("maxHard", maxHard);
        field("hardDropRate", hardDropRate);
        field("carsQuantity", carsQuantity);
        field("carsStacks", carsStacks);
        field("commonQuantity", commonQuantity);
        field("commonStacks", commonStacks);
        field("rareQuantity", rareQuantity);
        field("rareStacks", rareStacks);
        field("epicQuantity", epicQuantity);
        field("epicStacks", epicStacks);
        field("legendaryQuantity", legendaryQuantity);
        field("legendaryStacks", legendaryStacks);
    }
};

struct ChestConfig {
    std::string name;
    ChestType type = ChestType::Unknown;
    int unlockTime = 0;      ///< s for one chest
    int maxAccumulated = 0;  ///< how many daily or free chests can be ready at once
    int unlockPoints = 0;    ///< that a daily or quest chest needs
    std::vector<ChestRewards> items;

    void Fields(auto& field) {
        field("name", name);
        field("type", type);
        field("unlockTime", unlockTime);
        field("maxAccumulated", maxAccumulated);
        field("unlockPoints", unlockPoints);
        field("items", items);
    }
};

/// A chest of the catalogue, which carries its own configuration. One that a player holds is a `ChestItem`.
class ChestData final : public ItemData {
public:
    std::string chestModel;   ///< template name
    std::string iconOpenned;  ///< sprite name
    ChestConfig config;

    void Fields(auto& field) {
        ItemData::Fields(field);
        field("chestModel", chestModel);
        field("iconOpenned", iconOpenned);
        field("config", config);
    }
};

}  // namespace velkor
