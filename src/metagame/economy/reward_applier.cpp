/*
 * Grants a reward by changing the player's record, with one overload for each kind, so that a
 * visitor over the reward picks the right one. Currencies and trophies are changed through
 * wrappers over the record's own fields, while car rewards change a car and then hand it to
 * `Store`.
 */
#include "metagame/economy/reward_applier.h"

#include "data/cars/car_item.h"
#include "data/economy/user_wallet.h"
#include "metagame/profile/player_trophies.h"

namespace velkor {

void RewardApplier::operator()(const CurrencyReward& reward) const {
    UserWallet(_player.catalogue, _player.record.wallet.currencies).GiveCurrencyReward(reward);
}

void RewardApplier::operator()(const EloReward& reward) const {
    PlayerTrophies(_player.record.playerTrophies, _player.catalogue)
        .AddTourTrophies(reward.carId, reward.amount);
}

void RewardApplier::operator()(const CarReward& reward) const {
    // A car owned already is left as it is, so it is not marked new again.
    if (FindOwnedCar(_player.record, reward.carId)) return;
    const auto car = _player.Car(reward.carId);
    if (!car) return;
    car->SetOwned(true);
    car->SetIsNew(true);
    _player.Store(*car);
}

void RewardApplier::operator()(const CarUpgradeReward& reward) const {
    const auto car = _player.Car(reward.carId);
    if (!car) return;
    // Sets the level outright rather than adding to it, so granting the same reward twice leaves
    // the same level.
    car->SetCurrentUpgrade(reward.upgradeId, reward.part);
    if (reward.part == CarPartIdentifier::master) car->FulfillService();
    _player.Store(*car);
}

void RewardApplier::operator()(const ChestReward& reward) const {
    _player.record.pendingChests.push_back(reward.chestId);
}

void RewardApplier::operator()(const FuelReward& reward) const {
    // An empty car id means the active car.
    const auto car = _player.Car(reward.carId.IsEmpty() ? _player.record.activeCarId : reward.carId);
    if (!car) return;
    car->IncrementService(static_cast<float>(reward.amount));
    _player.Store(*car);
}

void RewardApplier::operator()(const CarCustomizationReward& reward) const {
    const auto car = _player.Car(reward.carId);
    if (!car) return;
    for (auto& customization : car->customizations)
        customization.owned |= customization.data->id == reward.customizationId;
    _player.Store(*car);
}

}  // namespace velkor
