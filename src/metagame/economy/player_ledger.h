#pragma once

#include <memory>
#include <span>
#include <string>

#include "data/economy/rewards.h"
#include "metagame/profile/profile_record.h"

namespace velkor {

class CarData;
class CarItem;
class ConfigDatabase;

/// What the economy's rules work on: the player's record, read with the catalogue. It holds nothing of its
/// own, so that the game and the backend each change the one record that they keep, by the same rules.
struct PlayerLedger {
    ProfileRecord& record;
    const ConfigDatabase& catalogue;

    /// A catalogue car as the record holds it, owned or not: a view to work out levels, prices and fuel with,
    /// whose changes reach the record through `Store` alone. Null for an id that is no car of the catalogue.
    std::shared_ptr<CarItem> Car(UniqueId carId) const;
    /// Null, with why, for a car that the player does not own.
    std::shared_ptr<CarItem> OwnedCar(UniqueId carId, std::string& why) const;
    /// Puts an owned car's levels, fuel, looks worn and looks bought in the record; one that the record lacks
    /// joins it at the end. A car that is not owned stores nothing.
    void Store(const CarItem& car) const;

    /// Grants rewards by their one rule (`RewardApplier`).
    void ApplyReward(const Reward& reward) const;
    void ApplyRewards(std::span<const Reward> rewards) const;
};

/// The player's name as the game shows it: "Player" until they choose one.
const std::string& ShownName(const ProfileRecord& record);

/// The record's entry of a car; null for one that the player does not own.
const ProfileRecord::CarResponse* FindOwnedCar(const ProfileRecord& record, UniqueId carId);

/// The player's copy of a catalogue car as the record holds it. Throws std::out_of_range for a look that the
/// record owns and the catalogue lacks.
std::shared_ptr<CarItem> MakeCar(const std::shared_ptr<CarData>& model, const ProfileRecord& record,
                                 const ConfigDatabase& catalogue);
/// Brings a car made by `MakeCar` up to what the record now holds of it, raising the item's events for what
/// changed. A car that the record does not own is shown as it was last owned, but not owned.
void RefreshCar(CarItem& car, const ProfileRecord& record, const ConfigDatabase& catalogue);

}  // namespace velkor
