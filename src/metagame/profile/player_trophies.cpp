/*
 * Moves a car's trophies up or down in the player's record, and works out the tour and totals that
 * follow. `AddTourTrophies` stores the new count, asks `GetUpdatedTourForCar` for the tour, and
 * raises the events; the other methods only read. Reads of a single car go through `EntryOf`, so a
 * car without an entry reads as a fresh one.
 */
#include "metagame/profile/player_trophies.h"

#include "data/config_database.h"

namespace velkor {
namespace {

int AddTrophies(int have, int change) {
    // Summed in 64 bits, so a large gain stops at the top of `int` and a loss stops at 0: 20 with
    // -50 gives 0.
    return static_cast<int>(std::clamp<int64_t>(int64_t{have} + change, 0, std::numeric_limits<int>::max()));
}

}  // namespace

std::shared_ptr<const TourData> TrophiesReading::GetCarCurrentTour(UniqueId carId) const {
    return _configDatabase->Tours()[EntryOf(carId).currentTour];
}

void PlayerTrophies::AddTourTrophies(UniqueId carId, int trophies) {
    TrophiesPerCar entry = EntryOf(carId);
    entry.currentTrophies = AddTrophies(entry.currentTrophies, trophies);
    entry.maxTrophies = std::max(entry.maxTrophies, entry.currentTrophies);
    _stored->trophiesPerCar[carId] = entry;

    if (const UniqueId tour = GetUpdatedTourForCar(carId, entry.currentTrophies); tour != entry.currentTour) {
        OnTourChanged({carId, entry.currentTour, tour});
        _stored->trophiesPerCar[carId].currentTour = tour;
    }

    const int total = GetPlayerTotalTrophies();
    // A record without a highest total goes on without one.
    if (auto& most = _stored->maxTrophies) most = std::max(*most, total);
    OnTrophiesChanged(total, trophies);
}

UniqueId TrophiesReading::GetUpdatedTourForCar(UniqueId carId, int trophies) const {
    const auto current = GetCarCurrentTour(carId);
    // Checked before promotion. With 100 to stay and 200 to enter the next tour, 99 drops a tour,
    // 100 to 199 stay, and 200 rises.
    if (const auto previous = current->PreviousTour();
        previous && trophies < current->config->minTrophiesToStay)
        return previous->id;
    if (const auto next = current->NextTour(); next && trophies >= next->config->minTrophiesToEnter)
        return next->id;
    return current->id;
}

int TrophiesReading::GetPlayerTotalTrophies() const {
    int total = 0;
    for (const auto& [carId, entry] : _stored->trophiesPerCar)
        total = AddTrophies(total, entry.currentTrophies);
    return total;
}

int TrophiesReading::GetHighestUnlockedTour() const {
    int most = 0;
    // Goes by the best that a car has held, so losing trophies locks no tour again.
    for (const auto& [carId, entry] : _stored->trophiesPerCar) most = std::max(most, entry.maxTrophies);
    return _configDatabase->GetTourDataForTrophies(most)->config->tour;
}

std::shared_ptr<const TourData> TrophiesReading::FindTourWhere(
    const std::function<bool(const TourData&)>& filter) const {
    for (const auto& tour : _configDatabase->Tours()) {
        if (filter(*tour)) return tour;
    }
    return nullptr;
}

TrophiesReading::TrophiesPerCar TrophiesReading::EntryOf(UniqueId carId) const {
    const TrophiesPerCar* entry = FindValue(_stored->trophiesPerCar, carId);
    // The default is returned, not stored: reading adds no car to the record.
    return entry ? *entry : TrophiesPerCar{.currentTour = _configDatabase->GetFirstTour()->id};
}

}  // namespace velkor
