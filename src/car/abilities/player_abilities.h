#pragma once

#include <memory>
#include <span>
#include <vector>

#include "car/abilities/energy_reward_calculator.h"
#include "car/race_car_state.h"
#include "data/race/ability_data.h"

namespace velkor {

/// One of a racer's ability slots. Its timers are in seconds, and may run out to a little below 0.
class AbilityState {
public:
    explicit AbilityState(AbilityData::Item ability) : _ability(std::move(ability)) {}

    const AbilityData::Item& Ability() const { return _ability; }
    float CooldownTimer() const { return _cooldownTimer; }
    float DisableTimer() const { return _disableTimer; }

    bool CanUse(int energyUnits) const { return CanUse(energyUnits, _cooldownTimer); }
    bool CanUse(int energyUnits, float cooldown) const;

    void Update(float deltaTime);
    void Use() { _cooldownTimer = _ability.Cooldown(); }
    void DisableFor(float seconds) { _disableTimer = seconds; }

private:
    AbilityData::Item _ability;
    float _cooldownTimer = 0.0f;
    float _disableTimer = 0.0f;
};

/// One racer's energy bar and ability slots. Energy is a fraction of the bar; abilities cost whole units of
/// it.
class PlayerAbilities {
public:
    PlayerAbilities(std::shared_ptr<RaceCarState> raceCarState,
                    std::shared_ptr<const GameData::AbilityConfig> config,
                    std::span<const AbilityData::Item> abilities, int maxEnergyUnits);

    RaceCarState& GetRaceCarState() const { return *_raceCarState; }
    EnergyRewardCalculator& GetEnergyRewardCalculator() { return _energyRewardCalculator; }
    std::span<AbilityState> AbilitiesStates() { return _abilitiesStates; }
    /// Null for a slot that the racer does not have.
    AbilityState* FindSlot(int slot);

    /// On an online client this is only an estimate; the server's figure is in the race state.
    float Energy() const { return _energy; }
    int EnergyUnits() const { return ToUnits(_energy); }
    int MaxEnergyUnits() const { return _maxEnergyUnits; }
    int ToUnits(float energy) const;
    float FromUnits(int units) const;

    /// Whether the slot is ready by what the server has said.
    bool CanUseAbilityClient(int slot) const;

    void Update(float deltaTime);
    /// Copies the energy and the cooldowns into the race state.
    void SyncCarState();
    void ConsumeEnergy(int units) { _energy -= FromUnits(units); }
    void DisableAllFor(float seconds);

private:
    std::shared_ptr<RaceCarState> _raceCarState;
    std::vector<AbilityState> _abilitiesStates;
    EnergyRewardCalculator _energyRewardCalculator;
    float _energy = 0.0f;
    int _maxEnergyUnits;
};

}  // namespace velkor
