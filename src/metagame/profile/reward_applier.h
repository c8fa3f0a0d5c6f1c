#pragma once

#include "data/economy/rewards.h"

namespace velkor {

class PrivateProfile;

/// Visits a `Reward` and gives it to the player. One about a car that the inventory lacks changes nothing.
class RewardApplier {
public:
    explicit RewardApplier(PrivateProfile& profile) : _profile(profile) {}

    /// Blueprints and upgrade kits are currencies too.
    void operator()(const CurrencyReward& reward) const;
    void operator()(const EloReward& reward) const;
    void operator()(const CarReward& reward) const;
    void operator()(const CarUpgradeReward& reward) const;
    void operator()(const ChestReward& reward) const;
    void operator()(const CarCustomizationReward& reward) const;

    /// Only the server refuels.
    void operator()(const FuelReward&) const {}

private:
    PrivateProfile& _profile;
};

}  // namespace velkor
