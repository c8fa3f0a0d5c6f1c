#pragma once

#include "data/economy/rewards.h"
#include "metagame/economy/player_ledger.h"

namespace velkor {

/// Visits a `Reward` and gives it to the player: the one rule of every reward, for the game's copy of the
/// record and the backend's alike. One about a car that the player does not own changes nothing, but the car
/// that it gives.
class RewardApplier {
public:
    explicit RewardApplier(PlayerLedger player) : _player(player) {}

    /// Blueprints and upgrade kits are currencies too.
    void operator()(const CurrencyReward& reward) const;
    void operator()(const EloReward& reward) const;
    void operator()(const CarReward& reward) const;
    void operator()(const CarUpgradeReward& reward) const;
    void operator()(const ChestReward& reward) const;
    void operator()(const CarCustomizationReward& reward) const;

    /// Fills the tank of the car it names, or of the active car, by no clock (`CarItem::IncrementService`),
    /// so that the game and the backend, which give it at different moments, agree.
    void operator()(const FuelReward& reward) const;

private:
    PlayerLedger _player;
};

}  // namespace velkor
