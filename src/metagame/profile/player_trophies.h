#pragma once

#include <functional>
#include <memory>

#include "data/race/tour_data.h"
#include "engine/core/event.h"
#include "metagame/profile/profile_record.h"

namespace velkor {

class ConfigDatabase;

/// The trophies of each car, and the tour that they have earned it.
class PlayerTrophies {
public:
    using TrophiesPerCar = ProfileRecord::TrophiesPerCarResponse;

    struct TourChangedEventArgs {
        UniqueId car;
        UniqueId oldTour;
        UniqueId currentTour;
    };

    PlayerTrophies(ProfileRecord::TrophiesResponse stored, std::shared_ptr<const ConfigDatabase> database)
        : _trophiesPerCar(std::move(stored.trophiesPerCar)),
          _maxTrophies(stored.maxTrophies),
          _configDatabase(std::move(database)) {}

    const OrderedMap<UniqueId, TrophiesPerCar>& PerCar() const { return _trophiesPerCar; }

    /// A car that has never raced has no trophies and is in the first tour.
    int GetCarCurrentTrophies(UniqueId carId) const { return EntryOf(carId).currentTrophies; }
    int GetCarMaxTrophies(UniqueId carId) const { return EntryOf(carId).maxTrophies; }
    std::shared_ptr<const TourData> GetCarCurrentTour(UniqueId carId) const;

    /// Negative to take some away; a car never has fewer than none.
    void AddTourTrophies(UniqueId carId, int trophies);

    /// Where the car would be with that many trophies: at most one tour from where it is.
    UniqueId GetUpdatedTourForCar(UniqueId carId, int trophies) const;

    int GetPlayerTotalTrophies() const;
    /// The highest total so far; 0 for ever if the server gave none.
    int MaxPlayerTrophies() const { return _maxTrophies.value_or(0); }
    int GetHighestUnlockedTour() const;
    std::shared_ptr<const TourData> FindTourWhere(const std::function<bool(const TourData&)>& filter) const;

    Event<int, int> OnTrophiesChanged;                 ///< the new total, and the change that was asked for
    Event<const TourChangedEventArgs&> OnTourChanged;  ///< before the new tour is stored

private:
    TrophiesPerCar EntryOf(UniqueId carId) const;

    OrderedMap<UniqueId, TrophiesPerCar> _trophiesPerCar;
    std::optional<int> _maxTrophies;
    std::shared_ptr<const ConfigDatabase> _configDatabase;
};

}  // namespace velkor
