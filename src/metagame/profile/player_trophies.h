#pragma once

#include <functional>
#include <memory>

#include "data/race/tour_data.h"
#include "engine/core/change_event.h"
#include "metagame/profile/profile_record.h"

namespace velkor {

class ConfigDatabase;

/// The trophies of each car, and the tour that they have earned it, as the player's record holds them: a
/// view that reads the record in place, and has no way to change it.
class TrophiesReading {
public:
    using TrophiesPerCar = ProfileRecord::TrophiesPerCarResponse;

    /// Both must outlive it.
    TrophiesReading(const ProfileRecord::TrophiesResponse& stored, const ConfigDatabase& database)
        : _stored(&stored), _configDatabase(&database) {}

    const OrderedMap<UniqueId, TrophiesPerCar>& PerCar() const { return _stored->trophiesPerCar; }

    /// A car that has never raced has no trophies and is in the first tour.
    int GetCarCurrentTrophies(UniqueId carId) const { return EntryOf(carId).currentTrophies; }
    int GetCarMaxTrophies(UniqueId carId) const { return EntryOf(carId).maxTrophies; }
    std::shared_ptr<const TourData> GetCarCurrentTour(UniqueId carId) const;

    /// Where the car would be with that many trophies: at most one tour from where it is.
    UniqueId GetUpdatedTourForCar(UniqueId carId, int trophies) const;

    int GetPlayerTotalTrophies() const;
    /// The highest total so far; 0 for ever if the server gave none.
    int MaxPlayerTrophies() const { return _stored->maxTrophies.value_or(0); }
    int GetHighestUnlockedTour() const;
    std::shared_ptr<const TourData> FindTourWhere(const std::function<bool(const TourData&)>& filter) const;

protected:
    TrophiesPerCar EntryOf(UniqueId carId) const;

private:
    const ProfileRecord::TrophiesResponse* _stored;
    const ConfigDatabase* _configDatabase;
};

/// The trophies of the record, to read and to change in place.
class PlayerTrophies : public TrophiesReading {
public:
    struct TourChangedEventArgs {
        UniqueId car;
        UniqueId oldTour;
        UniqueId currentTour;
    };

    /// Both must outlive it.
    PlayerTrophies(ProfileRecord::TrophiesResponse& stored, const ConfigDatabase& database)
        : TrophiesReading(stored, database), _stored(&stored) {}
    PlayerTrophies(const PlayerTrophies&) = delete;
    PlayerTrophies& operator=(const PlayerTrophies&) = delete;

    /// A view of a record that is only to be read.
    static TrophiesReading Reading(const ProfileRecord::TrophiesResponse& stored,
                                   const ConfigDatabase& database) {
        return {stored, database};
    }

    /// Negative to take some away; a car never has fewer than none.
    void AddTourTrophies(UniqueId carId, int trophies);

    /// The new total, and its change. The game's profile raises both once its record holds the change.
    ChangeEvent<int, int> OnTrophiesChanged;
    ChangeEvent<const TourChangedEventArgs&> OnTourChanged;

private:
    ProfileRecord::TrophiesResponse* _stored;
};

}  // namespace velkor
