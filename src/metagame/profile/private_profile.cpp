/*
 * Builds the player's views from their record and keeps the two in step. The constructor registers
 * a car for each catalogue model and marks the collected road rewards. After that, `Change` takes
 * a snapshot, lets a rule edit the record and calls `Refresh`, which compares the two, updates the
 * cars, road and deck that differ, and raises the events. The wallet and the trophies read the
 * record in place, so `Refresh` only has their events to raise.
 */
#include "metagame/profile/private_profile.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "data/config_database.h"
#include "metagame/economy/progress_rules.h"

namespace velkor {

int RaceCount(const ProfileRecord& record) {
    int64_t total = 0;
    // Each number in `racePosCount` is the races that ended in one place, so {3, 1, 2} adds 6. The
    // sum is kept in 64 bits while it grows.
    for (const auto& [carId, car] : record.stats.carsStats)
        total = std::accumulate(car.racePosCount.begin(), car.racePosCount.end(), total);
    return static_cast<int>(total);
}

int PrivateProfile::RaceCount() const {
    return velkor::RaceCount(_record);
}

PrivateProfile::PrivateProfile(ProfileRecord record, std::shared_ptr<const ConfigDatabase> database)
    : _catalogue(std::move(database)),
      _record(std::move(record)),
      _wallet(*_catalogue, _record.wallet.currencies),
      _trophies(_record.playerTrophies, *_catalogue),
      _piggyBank(_record.piggyBank),
      _ftue(_record.ftue),
      _deck(FillGarage()) {
    for (const auto& reward : _catalogue->TrophyRoadRewards())
        _trophyRoadRewardItems[reward->id] = {reward, false};
    RefreshTrophyRoad();
}

// Runs as the initializer of `_deck`, the last member declared: the record, the inventory and the
// public references that `ActiveCar` reads through are ready by then. Declaring `_deck` above them
// would make this use members that are not yet built.
PlayerDeck PrivateProfile::FillGarage() {
    std::set<UniqueId> listed;
    for (const auto& car : _record.cars) {
        if (!listed.insert(car.carId).second) throw std::invalid_argument("The profile lists a car twice");
    }
    for (const auto& model : _catalogue->Cars()) _inventory.Register(MakeCar(model, _record, *_catalogue));
    // The active car can be found only once the cars are registered.
    if (!ActiveCar()) throw std::invalid_argument("The profile's active car is not in the catalogue");

    std::vector<AbilityData::Item> abilities;
    for (const UniqueId id : MatchProfile::GetAbilities(*_catalogue))
        abilities.emplace_back(_catalogue->Abilities()[id]);
    return {ActiveCar(), std::move(abilities)};
}

void PrivateProfile::RefreshTrophyRoad() {
    // Works both ways: a reward that is no longer in the list loses its mark.
    for (auto item = _trophyRoadRewardItems.begin(); item != _trophyRoadRewardItems.end(); ++item)
        item.value().collected = std::ranges::count(_record.collectedTrophyRoadRewards, item->first) > 0;
}

void PrivateProfile::Refresh(const Before& before) {
    // A currency missing from the snapshot counts as 0, so a first 50 raises +50; equal amounts
    // raise nothing.
    for (const auto& [currency, amount] : _record.wallet.currencies) {
        const int* was = FindValue(before.currencies, currency);
        if (const int delta = amount - (was ? *was : 0)) _wallet.TriggerCurrencyChangedEvent(currency, delta);
    }
    // A currency that has left the record altogether is lost in full: 30 before raises -30.
    for (const auto& [currency, amount] : before.currencies) {
        if (!_record.wallet.currencies.contains(currency) && amount != 0)
            _wallet.TriggerCurrencyChangedEvent(currency, -amount);
    }

    bool carUpgraded = false;
    bool moduleUpgraded = false;
    for (const auto& car : _inventory.GetItems<CarItem>()) {
        if (!CarChanged(car->GetUniqueId(), before)) continue;
        // Copied before `RefreshCar` brings in the new levels; afterwards there would be nothing
        // left to compare with.
        const PartLevels was = car->GetPartsAbsoluteLevel();
        RefreshCar(*car, _record, *_catalogue);
        for (const auto& [part, level] : car->GetPartsAbsoluteLevel()) {
            // A part that had no level before counts as changed.
            const int* old = FindValue(was, part);
            if (old && *old == level) continue;
            (part == CarPartIdentifier::master ? carUpgraded : moduleUpgraded) = true;
        }
    }
    // Raised once for the whole change, however many cars or parts it touched.
    if (moduleUpgraded) OnModuleUpgraded();
    if (carUpgraded) OnCarUpgraded();

    if (!(before.trophies == _record.playerTrophies.trophiesPerCar)) {
        int was = 0;
        for (const auto& [carId, entry] : before.trophies) {
            was += entry.currentTrophies;
            // A car whose first entry comes with this change is not in `before`, so it raises no
            // tour event.
            const auto* now = FindValue(_record.playerTrophies.trophiesPerCar, carId);
            if (now && now->currentTour != entry.currentTour)
                _trophies.OnTourChanged({carId, entry.currentTour, now->currentTour});
        }
        const int total = playerTrophies.GetPlayerTotalTrophies();
        _trophies.OnTrophiesChanged(total, total - was);
    }
    if (before.collected != _record.collectedTrophyRoadRewards) RefreshTrophyRoad();
    if (before.activeCarId != _record.activeCarId) {
        if (const auto car = ActiveCar()) {
            // The deck follows first, so that a listener already finds the new car in it.
            _deck.UpdateCar(car);
            OnCurrentCarChanged(car);
        }
    }
    if (const int races = RaceCount(); races != before.races) OnRaceCountChanged(races);
    if (Name() != before.name) OnNameChanged(Name());
    if (FlagId() != before.flagId) OnFlagIdChanged(FlagId());
    if (ProfileImageId() != before.profileImageId) OnProfileImageIdChanged(ProfileImageId());
}

bool PrivateProfile::CarChanged(UniqueId carId, const Before& before) const {
    const auto entryOf = [carId](const std::vector<ProfileRecord::CarResponse>& cars) {
        const auto found = std::ranges::find(cars, carId, &ProfileRecord::CarResponse::carId);
        return found == cars.end() ? nullptr : &*found;
    };
    const ProfileRecord::CarResponse* was = entryOf(before.cars);
    const ProfileRecord::CarResponse* now = entryOf(_record.cars);
    // Only one entry, or two that differ: the car was gained, lost or edited.
    if (!was != !now || (was && !(*was == *now))) return true;
    // Looks bought are only ever added; any other change to the list may concern any car.
    const auto& looks = _record.customizations;
    if (looks.size() < before.customizations.size() ||
        !std::equal(before.customizations.begin(), before.customizations.end(), looks.begin()))
        return true;
    // Only the looks past the old length are searched: with 4 before and 6 now, the last 2 decide.
    return std::any_of(looks.begin() + static_cast<std::ptrdiff_t>(before.customizations.size()), looks.end(),
                       [carId](const auto& look) { return look.carId == carId; });
}

const std::string& PrivateProfile::Name() const {
    return ShownName(_record);
}

UniqueId PrivateProfile::FlagId() const {
    return _catalogue->GetFlag(_record.flagId)->id;
}

UniqueId PrivateProfile::ProfileImageId() const {
    return _catalogue->GetProfileImage(_record.profileImageId)->id;
}

std::shared_ptr<const CarItem> PrivateProfile::FindCar(UniqueId carId) const {
    return std::dynamic_pointer_cast<const CarItem>(inventory.GetItem(carId));
}

bool PrivateProfile::AnyRewardAvailableOnTrophyRoad(std::optional<int> reach) const {
    const int within = reach.value_or(ProgressRules::TrophyRoadReach(_record, *_catalogue));
    return std::ranges::any_of(_trophyRoadRewardItems, [&](const auto& entry) {
        return ProgressRules::TrophyRoadRewardCollectable(_record, *entry.second.data, within);
    });
}

float PrivateProfile::GetBestTime(UniqueId trackId) const {
    const float* seconds = FindValue(_record.bestTimes, trackId);
    return seconds ? *seconds : 0.0f;
}

}  // namespace velkor
