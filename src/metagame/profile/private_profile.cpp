#include "metagame/profile/private_profile.h"

#include <numeric>

#include "data/config_database.h"
#include "metagame/economy/reward_applier.h"
#include "metagame/providers/profile_provider.h"

namespace velkor {
namespace {

int ComputeTotalRaces(const ProfileRecord::PlayerStats& stats) {
    int64_t total = 0;
    for (const auto& [carId, car] : stats.carsStats)
        total = std::accumulate(car.racePosCount.begin(), car.racePosCount.end(), total);
    return static_cast<int>(total);
}

/// The player's copy of a car model. `owned` is null for one that they have not unlocked.
std::shared_ptr<CarItem> MakeCar(const std::shared_ptr<CarData>& model,
                                 const ProfileRecord::CarResponse* owned, const ProfileRecord& record,
                                 const ConfigDatabase& database) {
    const ProfileRecord::CarResponse state = owned ? *owned : ProfileRecord::CarResponse();
    auto car = std::make_shared<CarItem>(
        model, database.Patterns().Get(state.activePattern.value_or(UniqueId::Empty)),
        database.Decals().Get(state.activeDecal.value_or(UniqueId::Empty)),
        database.Paints().Get(state.activePaint.value_or(UniqueId::Empty)), state.parts,
        *database.GetGameData().config);
    auto& looks = car->customizations;
    for (const auto* ids : {&model->config->patterns, &model->config->decals, &model->config->paints}) {
        for (const UniqueId id : *ids) looks.push_back({database.AllCustomizations()[id]});
    }
    if (!owned) return car;

    for (const auto& bought : record.customizations) {
        if (bought.carId != model->id) continue;
        const auto data = database.AllCustomizations()[bought.customizationId];
        const auto listed = std::ranges::find_if(looks, [&](const auto& look) { return look.data == data; });
        (listed != looks.end() ? *listed : looks.emplace_back(data)).owned = true;
    }
    car->SetAmount(1);
    car->SetOwned(true);
    car->SetIsNew(state.isNew);
    car->maxServiceTime = state.service.fulfillsAt;
    return car;
}

}  // namespace

PrivateProfile::PrivateProfile(ProfileRecord record, std::shared_ptr<const ConfigDatabase> database)
    : _record(std::move(record)),
      userWallet(database, std::exchange(_record.wallet.currencies, {})),
      playerTrophies(std::exchange(_record.playerTrophies, {}), database),
      piggyBank(_record.piggyBank),
      _raceCount(ComputeTotalRaces(_record.stats)),
      _deck(FillGarage(*database)) {
    if (!_record.name) _record.name = "Player";
    // Ids that the catalogue lacks give its fallbacks, so that the profile always shows a flag and a picture.
    _record.flagId = database->GetFlag(_record.flagId)->id;
    _record.profileImageId = database->GetProfileImage(_record.profileImageId)->id;
    DeserializeTrophyRoadRewards(*database);
    // What has a richer form here leaves the record, so that nothing reads it stale.
    _record.cars.clear();
    _record.customizations.clear();
    _record.collectedTrophyRoadRewards.clear();
    _record.piggyBank.reset();
}

PlayerDeck PrivateProfile::FillGarage(const ConfigDatabase& database) {
    DeserializeInventory(database);
    return CreatePlayerDeck(database);
}

void PrivateProfile::DeserializeInventory(const ConfigDatabase& database) {
    std::map<UniqueId, const ProfileRecord::CarResponse*> owned;
    for (const auto& car : _record.cars) {
        if (!owned.emplace(car.carId, &car).second)
            throw std::invalid_argument("The profile lists a car twice");
    }
    for (const auto& model : database.Cars())
        inventory.Register(MakeCar(model, owned[model->id], _record, database));
    if (!ActiveCar()) throw std::invalid_argument("The profile's active car is not in the catalogue");
}

PlayerDeck PrivateProfile::CreatePlayerDeck(const ConfigDatabase& database) {
    std::vector<AbilityData::Item> abilities;
    for (const UniqueId id : MatchProfile::GetAbilities(database))
        abilities.emplace_back(database.Abilities()[id]);
    return {ActiveCar(), std::move(abilities)};
}

void PrivateProfile::DeserializeTrophyRoadRewards(const ConfigDatabase& database) {
    for (const auto& reward : database.TrophyRoadRewards()) {
        trophyRoadRewardItems[reward->id] = {
            reward, std::ranges::count(_record.collectedTrophyRoadRewards, reward->id) > 0};
    }
}

void PrivateProfile::SetName(std::string name) {
    if (std::exchange(*_record.name, name) != name) OnNameChanged(name);
}

std::shared_ptr<const CarItem> PrivateProfile::FindCar(UniqueId carId) const {
    return std::dynamic_pointer_cast<const CarItem>(inventory.GetItem(carId));
}

std::shared_ptr<CarItem> PrivateProfile::FindCar(UniqueId carId) {
    return std::dynamic_pointer_cast<CarItem>(inventory.GetItem(carId));
}

void PrivateProfile::EquipCar(std::shared_ptr<CarItem> car, ProfileProvider& provider) {
    activeCarId = car->GetUniqueId();
    _deck.UpdateCar(std::move(car));
    provider.EquipCar(activeCarId);
    OnCurrentCarChanged(ActiveCar());
}

bool PrivateProfile::AnyRewardAvailableOnTrophyRoad() const {
    for (const auto& [id, item] : trophyRoadRewardItems) {
        if (!item.collected && item.data->config->trophies <= playerTrophies.MaxPlayerTrophies()) return true;
    }
    return false;
}

float PrivateProfile::GetBestTime(UniqueId trackId) const {
    const float* seconds = FindValue(_record.bestTimes, trackId);
    return seconds ? *seconds : 0.0f;
}

void PrivateProfile::ApplyReward(const Reward& reward) {
    std::visit(RewardApplier(*this), reward);
}

void PrivateProfile::ApplyRewards(std::span<const Reward> rewards) {
    for (const Reward& reward : rewards) ApplyReward(reward);
}

void PrivateProfile::RemoveOffer(UniqueId offerId) {
    auto& offers = _record.offers;
    if (const auto found = std::ranges::find(offers, offerId, &PlayerOffer::offerId); found != offers.end())
        offers.erase(found);
}

}  // namespace velkor
