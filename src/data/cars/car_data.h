#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/cars/car_category.h"
#include "data/cars/car_part_base_data.h"
#include "data/cars/upgrade_level.h"
#include "data/items/item_data.h"
#include "data/items/rarity.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"

namespace velkor {

struct CarConfig {
    static constexpr std::string_view TypeName = "CarConfig";

    std::string name;
    Rarity rarity = Rarity::Common;
    bool isStarter = false;
    CarParams baseParams;  ///< before any part is applied
    OrderedMap<CarPartIdentifier, CarPart> partUpgrades;
    int tier = 0;
    std::string difficulty;
    float serviceRecoveryRatePerMinute = 0.0f;
    CarCategories category = CarCategories::Drift;
    int unlockedTour = 0;  ///< index of the first tour in which the car is available
    std::vector<UniqueId> patterns;
    std::vector<UniqueId> decals;
    std::vector<UniqueId> paints;

    /// Null for a part that the car lacks or that has no entries.
    const CarPart* FindPart(CarPartIdentifier part) const;

    void Fields(auto& field) {
        field("name", name);
        field("rarity", rarity);
        field("isStarter", isStarter);
        field("baseParams", baseParams);
        field("partUpgrades", partUpgrades);
        field("tier", tier);
        field("difficulty", difficulty);
        field("serviceRecoveryRatePerMinute", serviceRecoveryRatePerMinute);
        field("category", category);
        field("unlockedTour", unlockedTour);
        field("patterns", patterns);
        field("decals", decals);
        field("paints", paints);
    }
};

struct CarMakerData {
    std::string name;
    std::string icon;  ///< sprite name

    void Fields(auto& field) {
        field("name", name);
        field("icon", icon);
    }
};

/// A car's own factors on one kind of surface, in place of the surface's.
struct SurfaceMultiplier {
    UniqueId surfaceId;  ///< of a PhysicsModifierData
    PhysicsStatsFactor slowdownStatsFactor;
    PhysicsStatsFactor gripStatsFactor;

    void Fields(auto& field) {
        field("surfaceId", surfaceId);
        field("slowdownStatsFactor", slowdownStatsFactor);
        field("gripStatsFactor", gripStatsFactor);
    }
};

/// One car model of the catalogue. A car that somebody owns is a `CarItem`.
class CarData final : public CarPartBaseData {
public:
    std::string category;  ///< a label; the configuration's category is the one that counts
    std::string templateName;
    std::string remoteVisualName;  ///< how other racers' cars look
    std::string localVisualName;   ///< how the player's own car looks
    std::string storeVisualName;   ///< in the garage, on the podium and in matchmaking
    CarMakerData maker;
    Curve maxSteerAngleSpeedCurve;  ///< degrees by m/s
    std::vector<SurfaceMultiplier> surfaceMultipliers;
    std::string unlockDescriptionKey;
    Color colorRarity;

    std::string CarUnlockDescription() const { return LocalizedText(unlockDescriptionKey); }

    void Fields(auto& field) {
        CollectibleItemData::Fields(field);
        field("category", category);
        field("templateName", templateName);
        field("remoteVisualName", remoteVisualName);
        field("localVisualName", localVisualName);
        field("storeVisualName", storeVisualName);
        field("maker", maker);
        field("maxSteerAngleSpeedCurve", maxSteerAngleSpeedCurve);
        field("surfaceMultipliers", surfaceMultipliers);
        field("unlockDescriptionKey", unlockDescriptionKey);
        field("colorRarity", colorRarity);
    }
};

}  // namespace velkor
