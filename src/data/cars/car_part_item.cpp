#include "data/cars/car_part_item.h"

#include <algorithm>
#include <stdexcept>

#include "data/economy/user_wallet.h"

namespace velkor {

namespace {

int LevelIn(const PartLevels& levels, CarPartIdentifier part) {
    const auto found = levels.find(part);
    return found == levels.end() ? 0 : found->second;
}

}  // namespace

CarPartItem::CarPartItem(std::shared_ptr<const CarData> data, const PartLevels& parts)
    : BaseItem(*data), _data(std::move(data)) {
    Update(parts);
}

void CarPartItem::Update(const PartLevels& parts) {
    PartLevels levels;
    _partsMaxAbsoluteLevel.clear();
    for (const auto& [part, upgrades] : _data->config->partUpgrades) {
        const int max = upgrades.GetMaxAbsoluteLevel();
        _partsMaxAbsoluteLevel[part] = max;
        levels[part] = std::clamp(LevelIn(parts, part), 0, max);
    }
    _partsAbsoluteLevel = std::move(levels);
    ForgetAttributes();
}

int CarPartItem::GetCurrentAbsoluteLevel(CarPartIdentifier part) const {
    return LevelIn(_partsAbsoluteLevel, part);
}

int CarPartItem::GetMaxAbsoluteLevel(CarPartIdentifier part) const {
    return LevelIn(_partsMaxAbsoluteLevel, part);
}

void CarPartItem::SetCurrentAbsoluteLevel(CarPartIdentifier part, int level) {
    ForgetAttributes();
    if (_partsAbsoluteLevel.contains(part)) {
        _partsAbsoluteLevel[part] = std::clamp(level, 0, GetMaxAbsoluteLevel(part));
    }
}

void CarPartItem::SetCurrentUpgrade(UniqueId upgradeId, CarPartIdentifier part) {
    if (const CarPart* upgrades = _data->config->FindPart(part)) {
        const auto found = std::ranges::find(upgrades->levels, upgradeId, &UpgradeLevel::id);
        if (found != upgrades->levels.end()) {
            SetCurrentAbsoluteLevel(part, static_cast<int>(found - upgrades->levels.begin()));
            return;
        }
    }
    throw std::out_of_range("Car " + _data->config->name + " has no upgrade " + upgradeId.ToString());
}

int CarPartItem::GetCurrentLevel(CarPartIdentifier part) const {
    const auto entry = Entry(part, GetCurrentAbsoluteLevel(part));
    return entry ? entry->level : 0;
}

int CarPartItem::GetCurrentSubLevel(CarPartIdentifier part) const {
    const auto entry = Entry(part, GetCurrentAbsoluteLevel(part));
    return entry ? entry->sublevel : 0;
}

bool CarPartItem::IsPartMaxed(CarPartIdentifier part) const {
    return GetCurrentAbsoluteLevel(part) == GetMaxAbsoluteLevel(part);
}

bool CarPartItem::IsPartSubLevelMaxed(CarPartIdentifier part) const {
    return GetCurrentSubLevel(part) + 1 == PartSublevels;
}

bool CarPartItem::IsTotallyMaxed() const {
    return std::ranges::all_of(GetAllCarParts(),
                               [this](CarPartIdentifier part) { return IsPartMaxed(part); });
}

bool CarPartItem::CanUpgrade(CarPartIdentifier part) const {
    const auto next = GetNextPartUpgrade(part);
    if (!next) return false;
    return part == CarPartIdentifier::master || next->level <= GetCurrentLevel(CarPartIdentifier::master);
}

std::shared_ptr<const UpgradeLevel> CarPartItem::GetNextPartUpgrade(CarPartIdentifier part, int ahead) const {
    return IsPartMaxed(part) ? nullptr : Entry(part, GetCurrentAbsoluteLevel(part) + ahead);
}

std::shared_ptr<const UpgradeLevel> CarPartItem::GetUnlockCost() const {
    auto entry = Entry(CarPartIdentifier::master, 0);
    if (!entry) throw std::out_of_range("Car " + _data->config->name + " has no unlock price");
    return entry;
}

bool CarPartItem::CanUnlock(const UserWallet& wallet, Ignored ignored) const {
    return !Owned() && wallet.HasEnoughCurrency(*GetUnlockCost(), ignored);
}

bool CarPartItem::CanLevelUp(const UserWallet& wallet, Ignored ignored) const {
    return Owned() && CanUpgradeWithItems(wallet, ignored);
}

bool CarPartItem::CanUpgradeWithItems(const UserWallet& wallet, Ignored ignored) const {
    return CanPayUpgrade(CarPartIdentifier::master, wallet, ignored);
}

bool CarPartItem::CanUpgradeWithItemsAndSoft(const UserWallet& wallet) const {
    return CanUpgradeWithItems(wallet, {});
}

bool CarPartItem::CanUpgradeAnyModule(const UserWallet& wallet, Ignored ignored) const {
    return GetAmountOfModuleUpgradesAvailable(wallet, ignored) > 0;
}

int CarPartItem::GetAmountOfModuleUpgradesAvailable(const UserWallet& wallet, Ignored ignored) const {
    return static_cast<int>(std::ranges::count_if(GetModulePartIdentifiers(), [&](CarPartIdentifier part) {
        return CanPayUpgrade(part, wallet, ignored);
    }));
}

const CarParams& CarPartItem::CurrentAttributes() const {
    if (!_currentAttributes) _currentAttributes = _data->ComputeCarParams(_partsAbsoluteLevel);
    return *_currentAttributes;
}

const CarParams& CarPartItem::MaxedAttributes() const {
    if (!_maxedAttributes) _maxedAttributes = _data->ComputeCarParams(_partsMaxAbsoluteLevel);
    return *_maxedAttributes;
}

CarParams CarPartItem::BaseAttributes() const {
    return _data->config->baseParams;
}

CarParams CarPartItem::SimulateAttributesAfterNextUpgrade(CarPartIdentifier part) const {
    PartLevels levels = _partsAbsoluteLevel;
    if (levels.contains(part)) ++levels[part];
    return _data->ComputeCarParams(levels);
}

std::optional<CarParams> CarPartItem::PartCurrentAttributes(CarPartIdentifier part) const {
    return PartAttributes(part, GetCurrentAbsoluteLevel(part));
}

std::optional<CarParams> CarPartItem::PartNextLevelAttributes(CarPartIdentifier part) const {
    return PartAttributes(part, GetCurrentAbsoluteLevel(part) + 1);
}

std::optional<CarParams> CarPartItem::PartMaxLevelAttributes(CarPartIdentifier part) const {
    return PartAttributes(part, GetMaxAbsoluteLevel(part));
}

std::shared_ptr<const UpgradeLevel> CarPartItem::Entry(CarPartIdentifier part, int absoluteLevel) const {
    const CarPart* upgrades = _data->config->FindPart(part);
    if (!upgrades || absoluteLevel < 0 || absoluteLevel > upgrades->GetMaxAbsoluteLevel()) return nullptr;
    // Shares the whole configuration: an order for this entry may outlive the next load.
    return {_data->config, &upgrades->levels[absoluteLevel]};
}

std::optional<CarParams> CarPartItem::PartAttributes(CarPartIdentifier part, int absoluteLevel) const {
    if (!_partsAbsoluteLevel.contains(part)) return std::nullopt;
    return _data->ComputePartCarParams(part, absoluteLevel);
}

bool CarPartItem::CanPayUpgrade(CarPartIdentifier part, const UserWallet& wallet, Ignored ignored) const {
    return CanUpgrade(part) && wallet.HasEnoughCurrency(*GetNextPartUpgrade(part), ignored);
}

void CarPartItem::ForgetAttributes() {
    _currentAttributes.reset();
    _maxedAttributes.reset();
}

}  // namespace velkor
