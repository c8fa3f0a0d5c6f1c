#pragma once

#include <memory>
#include <optional>
#include <span>

#include "data/cars/car_data.h"
#include "data/items/base_item.h"

namespace velkor {

class UserWallet;

/// The upgrade side of an owned car: the level of each part, and what follows from the levels.
class CarPartBaseData::Item : public BaseItem {
public:
    static constexpr int PartSublevels = 4;
    /// A module at this absolute level has filled its first stage: the tutorial's stage-up ends there.
    static constexpr int StageUpAbsoluteLevel = PartSublevels - 1;

    /// Currencies whose share of a price does not count.
    using Ignored = std::span<const UniqueId>;

    Item(std::shared_ptr<const CarPartBaseData> data, const PartLevels& parts);

    const std::shared_ptr<const CarPartBaseData>& BaseData() const { return _baseData; }

    /// Takes the given levels, clamped; a part that is not among them is at level 0.
    void Update(const PartLevels& parts);

    const PartLevels& GetPartsAbsoluteLevel() const { return _partsAbsoluteLevel; }
    int GetCurrentAbsoluteLevel(CarPartIdentifier part) const;
    int GetMaxAbsoluteLevel(CarPartIdentifier part) const;
    void SetCurrentAbsoluteLevel(CarPartIdentifier part, int level);

    /// Throws std::out_of_range when the part has no such upgrade.
    void SetCurrentUpgrade(UniqueId upgradeId, CarPartIdentifier part);

    int GetCurrentLevel(CarPartIdentifier part) const;
    int GetCurrentSubLevel(CarPartIdentifier part) const;
    bool IsPartMaxed(CarPartIdentifier part) const;
    bool IsPartSubLevelMaxed(CarPartIdentifier part) const;
    bool IsTotallyMaxed() const;

    /// A module never passes the level of its car.
    bool CanUpgrade(CarPartIdentifier part) const;

    /// Null past the end of the part's list.
    std::shared_ptr<const UpgradeLevel> GetNextPartUpgrade(CarPartIdentifier part, int ahead = 1) const;

    /// Throws std::out_of_range for a car without a master entry.
    std::shared_ptr<const UpgradeLevel> GetUnlockCost() const;

    bool CanUnlock(const UserWallet& wallet, Ignored ignored = {}) const;
    bool CanLevelUp(const UserWallet& wallet, Ignored ignored = {}) const;
    bool CanUpgradeWithItems(const UserWallet& wallet, Ignored ignored) const;
    bool CanUpgradeWithItemsAndSoft(const UserWallet& wallet) const;
    bool CanUpgradeAnyModule(const UserWallet& wallet, Ignored ignored = {}) const;
    int GetAmountOfModuleUpgradesAvailable(const UserWallet& wallet, Ignored ignored = {}) const;

    const CarParams& CurrentAttributes() const;
    const CarParams& MaxedAttributes() const;
    CarParams BaseAttributes() const;
    CarParams SimulateAttributesAfterNextUpgrade(CarPartIdentifier part) const;

    /// The base parameters with this part alone applied; none for a part that the car lacks.
    std::optional<CarParams> PartCurrentAttributes(CarPartIdentifier part) const;
    std::optional<CarParams> PartNextLevelAttributes(CarPartIdentifier part) const;
    std::optional<CarParams> PartMaxLevelAttributes(CarPartIdentifier part) const;

private:
    std::shared_ptr<const UpgradeLevel> Entry(CarPartIdentifier part, int absoluteLevel) const;
    std::optional<CarParams> PartAttributes(CarPartIdentifier part, int absoluteLevel) const;
    bool CanPayUpgrade(CarPartIdentifier part, const UserWallet& wallet, Ignored ignored) const;
    void ForgetAttributes();

    std::shared_ptr<const CarPartBaseData> _baseData;
    PartLevels _partsAbsoluteLevel;
    PartLevels _partsMaxAbsoluteLevel;
    mutable std::optional<CarParams> _currentAttributes;
    mutable std::optional<CarParams> _maxedAttributes;
};

}  // namespace velkor
