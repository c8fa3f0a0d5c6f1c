#include "metagame/economy/reward_applier.h"

#include "metagame/profile/private_profile.h"

namespace velkor {

void RewardApplier::operator()(const CurrencyReward& reward) const {
    _profile.userWallet.GiveCurrencyReward(reward);
}

void RewardApplier::operator()(const EloReward& reward) const {
    _profile.playerTrophies.AddTourTrophies(reward.carId, reward.amount);
}

void RewardApplier::operator()(const CarReward& reward) const {
    _profile.inventory.Add(reward.carId, 1);
}

void RewardApplier::operator()(const CarUpgradeReward& reward) const {
    const auto car = _profile.FindCar(reward.carId);
    if (!car) return;
    car->SetCurrentUpgrade(reward.upgradeId, reward.part);
    if (reward.part != CarPartIdentifier::master) return _profile.OnModuleUpgraded();
    car->FulfillService();
    _profile.OnCarUpgraded();
}

void RewardApplier::operator()(const ChestReward& reward) const {
    _profile.pendingChests.push_back(reward.chestId);
}

void RewardApplier::operator()(const FuelReward& reward) const {
    const auto car = reward.carId.IsEmpty() ? _profile.ActiveCar() : _profile.FindCar(reward.carId);
    if (car) car->IncrementService(static_cast<float>(reward.amount));
}

void RewardApplier::operator()(const CarCustomizationReward& reward) const {
    const auto car = _profile.FindCar(reward.carId);
    if (!car) return;
    for (auto& customization : car->customizations)
        customization.owned |= customization.data->id == reward.customizationId;
}

}  // namespace velkor
