/*
 * Tracks the level of each part of one car and answers what can be upgraded, what it costs and
 * what parameters result. Update sets the levels and their maximums from the configuration, and
 * the setters move single levels within those bounds. Questions about price go through Entry,
 * which finds an upgrade by part and level, and then to the wallet. The current and maxed
 * parameters are computed on first use and dropped whenever a level is set.
 */
#include "data/cars/car_part_item.h"

#include <algorithm>
#include <stdexcept>

#include "data/economy/user_wallet.h"

namespace velkor {

namespace {

// Looks up without inserting, so asking about an absent part does not add it to the map.
int LevelIn(const PartLevels& levels, CarPartIdentifier part) {
    const auto found = levels.find(part);
    return found == levels.end() ? 0 : found->second;
}

}  // namespace

// The base class reads `*data` before the member takes the pointer by move. Both the data and its
// configuration must be present, since Update reads the configuration at once.
CarPartBaseData::Item::Item(std::shared_ptr<const CarPartBaseData> data, const PartLevels& parts)
    : BaseItem(*data), _baseData(std::move(data)) {
    Update(parts);
}

// The configuration decides which parts exist, so given levels for other parts are dropped. The
// maximums are recorded only here, so call this again after a new configuration is loaded.
void CarPartBaseData::Item::Update(const PartLevels& parts) {
    PartLevels levels;
    _partsMaxAbsoluteLevel.clear();
    for (const auto& [part, upgrades] : _baseData->config->partUpgrades) {
        const int max = upgrades.GetMaxAbsoluteLevel();
        _partsMaxAbsoluteLevel[part] = max;
        levels[part] = std::clamp(LevelIn(parts, part), 0, max);
    }
    // Assigned last, so `parts` may be this item's own level map.
    _partsAbsoluteLevel = std::move(levels);
    ForgetAttributes();
}

int CarPartBaseData::Item::GetCurrentAbsoluteLevel(CarPartIdentifier part) const {
    return LevelIn(_partsAbsoluteLevel, part);
}

int CarPartBaseData::Item::GetMaxAbsoluteLevel(CarPartIdentifier part) const {
    return LevelIn(_partsMaxAbsoluteLevel, part);
}

// Does nothing to the levels for a part that the car lacks; otherwise the level is clamped, so 9
// with a maximum of 7 becomes 7.
void CarPartBaseData::Item::SetCurrentAbsoluteLevel(CarPartIdentifier part, int level) {
    ForgetAttributes();
    if (_partsAbsoluteLevel.contains(part)) {
        _partsAbsoluteLevel[part] = std::clamp(level, 0, GetMaxAbsoluteLevel(part));
    }
}

void CarPartBaseData::Item::SetCurrentUpgrade(UniqueId upgradeId, CarPartIdentifier part) {
    if (const CarPart* upgrades = _baseData->config->FindPart(part)) {
        const auto found = std::ranges::find(upgrades->levels, upgradeId, &UpgradeLevel::id);
        if (found != upgrades->levels.end()) {
            // An upgrade's position in the list is its absolute level: the entry at index 5 sets
            // level 5.
            SetCurrentAbsoluteLevel(part, static_cast<int>(found - upgrades->levels.begin()));
            return;
        }
    }
    throw std::out_of_range("Car " + _baseData->config->name + " has no upgrade " + upgradeId.ToString());
}

int CarPartBaseData::Item::GetCurrentLevel(CarPartIdentifier part) const {
    const auto entry = Entry(part, GetCurrentAbsoluteLevel(part));
    return entry ? entry->level : 0;
}

int CarPartBaseData::Item::GetCurrentSubLevel(CarPartIdentifier part) const {
    const auto entry = Entry(part, GetCurrentAbsoluteLevel(part));
    return entry ? entry->sublevel : 0;
}

// A part that the car lacks counts as maxed, since both lookups give 0. IsTotallyMaxed relies on
// this to pass over such parts, and GetNextPartUpgrade to return null for them.
bool CarPartBaseData::Item::IsPartMaxed(CarPartIdentifier part) const {
    return GetCurrentAbsoluteLevel(part) == GetMaxAbsoluteLevel(part);
}

bool CarPartBaseData::Item::IsPartSubLevelMaxed(CarPartIdentifier part) const {
    // Sublevels count from 0, so with four of them the last is 3.
    return GetCurrentSubLevel(part) + 1 == PartSublevels;
}

bool CarPartBaseData::Item::IsTotallyMaxed() const {
    return std::ranges::all_of(GetAllCarParts(),
                               [this](CarPartIdentifier part) { return IsPartMaxed(part); });
}

bool CarPartBaseData::Item::CanUpgrade(CarPartIdentifier part) const {
    const auto next = GetNextPartUpgrade(part);
    if (!next) return false;
    // With the car at level 2, a module whose next entry is level 3 has to wait until the master
    // part reaches level 3. The master part has no such limit.
    return part == CarPartIdentifier::master || next->level <= GetCurrentLevel(CarPartIdentifier::master);
}

std::shared_ptr<const UpgradeLevel> CarPartBaseData::Item::GetNextPartUpgrade(CarPartIdentifier part,
                                                                              int ahead) const {
    // At level 5 of 7, `ahead` of 2 gives the last entry and 3 gives null.
    return IsPartMaxed(part) ? nullptr : Entry(part, GetCurrentAbsoluteLevel(part) + ahead);
}

std::shared_ptr<const UpgradeLevel> CarPartBaseData::Item::GetUnlockCost() const {
    // The master part's first entry doubles as the price of the car itself.
    auto entry = Entry(CarPartIdentifier::master, 0);
    if (!entry) throw std::out_of_range("Car " + _baseData->config->name + " has no unlock price");
    return entry;
}

bool CarPartBaseData::Item::CanUnlock(const UserWallet& wallet, Ignored ignored) const {
    // The price is looked up only for a car that is not owned, so an owned one without a master
    // entry does not throw here.
    return !Owned() && wallet.HasEnoughCurrency(*GetUnlockCost(), ignored);
}

bool CarPartBaseData::Item::CanLevelUp(const UserWallet& wallet, Ignored ignored) const {
    return Owned() && CanUpgradeWithItems(wallet, ignored);
}

// Does not ask whether the car is owned; CanLevelUp adds that condition.
bool CarPartBaseData::Item::CanUpgradeWithItems(const UserWallet& wallet, Ignored ignored) const {
    return CanPayUpgrade(CarPartIdentifier::master, wallet, ignored);
}

bool CarPartBaseData::Item::CanUpgradeWithItemsAndSoft(const UserWallet& wallet) const {
    return CanUpgradeWithItems(wallet, {});
}

bool CarPartBaseData::Item::CanUpgradeAnyModule(const UserWallet& wallet, Ignored ignored) const {
    return GetAmountOfModuleUpgradesAvailable(wallet, ignored) > 0;
}

// Each module is checked against the whole wallet on its own. If two upgrades cost 100 each and
// the wallet holds 100, both count, though only one can be bought.
int CarPartBaseData::Item::GetAmountOfModuleUpgradesAvailable(const UserWallet& wallet,
                                                              Ignored ignored) const {
    return static_cast<int>(std::ranges::count_if(GetModulePartIdentifiers(), [&](CarPartIdentifier part) {
        return CanPayUpgrade(part, wallet, ignored);
    }));
}

// The reference points into the cache, so it is good only until a level is next set. Copy the
// value to compare before and after.
const CarParams& CarPartBaseData::Item::CurrentAttributes() const {
    if (!_currentAttributes) _currentAttributes = _baseData->ComputeCarParams(_partsAbsoluteLevel);
    return *_currentAttributes;
}

const CarParams& CarPartBaseData::Item::MaxedAttributes() const {
    if (!_maxedAttributes) _maxedAttributes = _baseData->ComputeCarParams(_partsMaxAbsoluteLevel);
    return *_maxedAttributes;
}

CarParams CarPartBaseData::Item::BaseAttributes() const {
    return _baseData->config->baseParams;
}

CarParams CarPartBaseData::Item::SimulateAttributesAfterNextUpgrade(CarPartIdentifier part) const {
    PartLevels levels = _partsAbsoluteLevel;
    // The check keeps `++` from inserting a part that the car lacks. Past the maximum,
    // ComputeCarParams clamps the level, so a maxed part gives the current parameters.
    if (levels.contains(part)) ++levels[part];
    return _baseData->ComputeCarParams(levels);
}

std::optional<CarParams> CarPartBaseData::Item::PartCurrentAttributes(CarPartIdentifier part) const {
    return PartAttributes(part, GetCurrentAbsoluteLevel(part));
}

std::optional<CarParams> CarPartBaseData::Item::PartNextLevelAttributes(CarPartIdentifier part) const {
    // For a maxed part the level is clamped on the way, giving the same result as
    // PartMaxLevelAttributes.
    return PartAttributes(part, GetCurrentAbsoluteLevel(part) + 1);
}

std::optional<CarParams> CarPartBaseData::Item::PartMaxLevelAttributes(CarPartIdentifier part) const {
    return PartAttributes(part, GetMaxAbsoluteLevel(part));
}

std::shared_ptr<const UpgradeLevel> CarPartBaseData::Item::Entry(CarPartIdentifier part,
                                                                 int absoluteLevel) const {
    const CarPart* upgrades = _baseData->config->FindPart(part);
    // Out-of-range levels give null here, whereas the parameter sums clamp them: a price must
    // belong to an entry that exists.
    if (!upgrades || absoluteLevel < 0 || absoluteLevel > upgrades->GetMaxAbsoluteLevel()) return nullptr;
    // Shares the whole configuration: an order for this entry may outlive the next load.
    return {_baseData->config, &upgrades->levels[absoluteLevel]};
}

std::optional<CarParams> CarPartBaseData::Item::PartAttributes(CarPartIdentifier part,
                                                               int absoluteLevel) const {
    if (!_partsAbsoluteLevel.contains(part)) return std::nullopt;
    return _baseData->ComputePartCarParams(part, absoluteLevel);
}

bool CarPartBaseData::Item::CanPayUpgrade(CarPartIdentifier part, const UserWallet& wallet,
                                          Ignored ignored) const {
    // CanUpgrade must come first: it is true only when a next upgrade exists, which makes the
    // dereference valid.
    return CanUpgrade(part) && wallet.HasEnoughCurrency(*GetNextPartUpgrade(part), ignored);
}

void CarPartBaseData::Item::ForgetAttributes() {
    _currentAttributes.reset();
    _maxedAttributes.reset();
}

}  // namespace velkor
