/*
 * Turns the player's record into `CarItem` views and writes changed views back. `MakeCar` builds a
 * view from a catalogue model and the car's entry, `RefreshCar` brings an existing one up to the
 * record, and both fill it through `TakeLooksAndFuel`. `Store` goes the other way, from view to
 * record. Rewards are handed to `RewardApplier` along with the ledger itself, so they land in the
 * same record.
 */
#include "metagame/economy/player_ledger.h"

#include <algorithm>

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "metagame/economy/reward_applier.h"

namespace velkor {
namespace {

template <class Look>
std::optional<UniqueId> IdOf(const std::shared_ptr<const Look>& look) {
    // No look worn is stored as no id, which `TakeLooksAndFuel` looks up again as the empty id.
    return look ? std::optional(look->id) : std::nullopt;
}

/// A `CarResponse*` for a record to change, a `const CarResponse*` for one to read.
template <class Record>
auto* EntryOf(Record& record, UniqueId carId) {
    // The result points into `record.cars`, so it must not be kept across adding or removing a
    // car.
    const auto found = std::ranges::find(record.cars, carId, &ProfileRecord::CarResponse::carId);
    return found == record.cars.end() ? nullptr : &*found;
}

/// Worn looks, looks bought and the state of the tank, as the record holds them; the levels are the caller's.
void TakeLooksAndFuel(CarItem& car, const ProfileRecord::CarResponse& state, const ProfileRecord& record,
                      const ConfigDatabase& catalogue) {
    car.activePattern = catalogue.Patterns().Get(state.activePattern.value_or(UniqueId::Empty));
    car.activeDecal = catalogue.Decals().Get(state.activeDecal.value_or(UniqueId::Empty));
    car.activePaint = catalogue.Paints().Get(state.activePaint.value_or(UniqueId::Empty));
    car.maxServiceTime = state.service.fulfillsAt;
    auto& looks = car.customizations;
    // Clearing every mark first lets a refreshed car lose a look that the record no longer holds.
    for (CarCustomization& look : looks) look.owned = false;
    for (const auto& bought : record.customizations) {
        if (bought.carId != car.GetUniqueId()) continue;
        const auto data = catalogue.AllCustomizations()[bought.customizationId];
        // A bought look that the car does not list is appended: with three listed, one of them
        // bought and one other bought, the list grows to four with two owned. The next refresh
        // finds the fourth and adds nothing.
        const auto listed = std::ranges::find_if(looks, [&](const auto& look) { return look.data == data; });
        (listed != looks.end() ? *listed : looks.emplace_back(data)).owned = true;
    }
}

}  // namespace

const std::string& ShownName(const ProfileRecord& record) {
    // Static because the caller gets a reference; a chosen name is instead a reference into the
    // record.
    static const std::string unnamed = "Player";
    return record.name ? *record.name : unnamed;
}

const ProfileRecord::CarResponse* FindOwnedCar(const ProfileRecord& record, UniqueId carId) {
    return EntryOf(record, carId);
}

std::shared_ptr<CarItem> MakeCar(const std::shared_ptr<CarData>& model, const ProfileRecord& record,
                                 const ConfigDatabase& catalogue) {
    const ProfileRecord::CarResponse* owned = FindOwnedCar(record, model->id);
    // A car without an entry is built with the part levels of a default one.
    const ProfileRecord::CarResponse state = owned ? *owned : ProfileRecord::CarResponse();
    std::vector<CarCustomization> looks;
    for (const auto* ids : {&model->config->patterns, &model->config->decals, &model->config->paints}) {
        for (const UniqueId id : *ids) looks.push_back({catalogue.AllCustomizations()[id]});
    }
    auto car = std::make_shared<CarItem>(model, nullptr, nullptr, nullptr, state.parts,
                                         *catalogue.GetGameData().config, std::move(looks));
    if (!owned) return car;
    TakeLooksAndFuel(*car, state, record, catalogue);
    car->SetAmount(1);
    car->SetOwned(true);
    car->SetIsNew(state.isNew);
    return car;
}

void RefreshCar(CarItem& car, const ProfileRecord& record, const ConfigDatabase& catalogue) {
    const ProfileRecord::CarResponse* owned = FindOwnedCar(record, car.GetUniqueId());
    if (!owned) {
        car.SetOwned(false);
        car.SetAmount(0);
        return;
    }
    if (!(car.GetPartsAbsoluteLevel() == owned->parts)) car.Update(owned->parts);
    TakeLooksAndFuel(car, *owned, record, catalogue);
    // Must be read before `SetOwned(true)` below, or no car would ever count as new.
    const bool firstTime = !car.Owned();
    if (firstTime) car.isNewAndFirstTime = true;
    // An amount of 0 becomes 1, while 3 stays 3.
    car.SetAmount(std::max(car.Amount(), 1));
    car.SetOwned(true);
    car.SetIsNew(owned->isNew);
}

std::shared_ptr<CarItem> PlayerLedger::Car(UniqueId carId) const {
    const auto model = catalogue.Cars().Get(carId);
    return model ? MakeCar(model, record, catalogue) : nullptr;
}

std::shared_ptr<CarItem> PlayerLedger::OwnedCar(UniqueId carId, std::string& why) const {
    if (!FindOwnedCar(record, carId)) {
        why = "The player has no such car";
        return nullptr;
    }
    // Still null for an owned car that the catalogue lacks, with `why` left untouched.
    return Car(carId);
}

void PlayerLedger::Store(const CarItem& car) const {
    if (!car.Owned()) return;
    const UniqueId carId = car.GetUniqueId();
    ProfileRecord::CarResponse* entry = EntryOf(record, carId);
    if (!entry) entry = &record.cars.emplace_back(ProfileRecord::CarResponse{.carId = carId});
    entry->isNew = car.IsNew();
    if (!(entry->parts == car.GetPartsAbsoluteLevel())) entry->parts = car.GetPartsAbsoluteLevel();
    entry->service.fulfillsAt = car.maxServiceTime;
    entry->activePattern = IdOf(car.activePattern);
    entry->activeDecal = IdOf(car.activeDecal);
    entry->activePaint = IdOf(car.activePaint);
    for (const CarCustomization& look : car.customizations) {
        // Skipped, not erased: storing a car adds looks to the record and never takes one away.
        if (!look.owned) continue;
        const bool listed = std::ranges::any_of(record.customizations, [&](const auto& bought) {
            // Both ids must match, since the same look bought for two cars takes two entries.
            return bought.carId == carId && bought.customizationId == look.data->id;
        });
        if (!listed) record.customizations.push_back({look.data->id, carId, look.data->config->type});
    }
}

void PlayerLedger::ApplyReward(const Reward& reward) const {
    std::visit(RewardApplier(*this), reward);
}

void PlayerLedger::ApplyRewards(std::span<const Reward> rewards) const {
    // Applied in order, each reward meeting the record as the one before left it.
    for (const Reward& reward : rewards) ApplyReward(reward);
}

}  // namespace velkor
