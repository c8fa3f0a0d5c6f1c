/*
 * Runs one racer's energy bar and ability slots, with the authoritative numbers held here and a
 * copy in the shared race state. Update adds the earned energy and runs the slot timers down, but
 * the race state gets the results only through SyncCarState. CanUseAbilityClient goes the other
 * way and judges a slot by the energy and cooldown found in the race state.
 */
#include "car/abilities/player_abilities.h"

#include <utility>

namespace velkor {

// The cooldown is a parameter so that a caller can pass a synced one; the disable timer is the
// slot's own in either case.
bool AbilityState::CanUse(int energyUnits, float cooldown) const {
    return cooldown <= 0.0f && _disableTimer <= 0.0f && energyUnits >= _ability.EnergyCost();
}

void AbilityState::Update(float deltaTime) {
    if (_cooldownTimer > 0.0f) _cooldownTimer -= deltaTime;
    if (_disableTimer > 0.0f) _disableTimer -= deltaTime;
}

PlayerAbilities::PlayerAbilities(std::shared_ptr<RaceCarState> raceCarState,
                                 std::shared_ptr<const GameData::AbilityConfig> config,
                                 std::span<const AbilityData::Item> abilities, int maxEnergyUnits)
    : _raceCarState(std::move(raceCarState)),
      _abilitiesStates(abilities.begin(), abilities.end()),
      _energyRewardCalculator(std::move(config)),
      _maxEnergyUnits(maxEnergyUnits) {
    // One entry per slot: SyncCarState and CanUseAbilityClient index this list by slot without
    // checking its size.
    _raceCarState->abilitiesCooldown.assign(abilities.size(), 0.0f);
}

AbilityState* PlayerAbilities::FindSlot(int slot) {
    return slot >= 0 && std::cmp_less(slot, _abilitiesStates.size()) ? &_abilitiesStates[slot] : nullptr;
}

// Rounds down, so a unit counts only once it is full: 0.55 of a 4-unit bar is 2.2, which gives 2.
int PlayerAbilities::ToUnits(float energy) const {
    return FloorToInt(energy * static_cast<float>(_maxEnergyUnits));
}

float PlayerAbilities::FromUnits(int units) const {
    return _maxEnergyUnits > 0 ? static_cast<float>(units) / static_cast<float>(_maxEnergyUnits) : 0.0f;
}

bool PlayerAbilities::CanUseAbilityClient(int slot) const {
    return slot >= 0 && std::cmp_less(slot, _abilitiesStates.size()) &&
           _abilitiesStates[slot].CanUse(ToUnits(_raceCarState->energy),
                                         _raceCarState->abilitiesCooldown[slot]);
}

void PlayerAbilities::Update(float deltaTime) {
    // The clamp also lifts the bar back to 0 if ConsumeEnergy, which does not check the balance,
    // took it below.
    _energy = Clamp01(_energy + _energyRewardCalculator.Update(deltaTime, *_raceCarState));
    for (AbilityState& slot : _abilitiesStates) slot.Update(deltaTime);
}

void PlayerAbilities::SyncCarState() {
    _raceCarState->energy = _energy;
    for (size_t slot = 0; slot < _abilitiesStates.size(); ++slot) {
        _raceCarState->abilitiesCooldown[slot] = _abilitiesStates[slot].CooldownTimer();
    }
}

// Replaces the time left instead of adding to it, so a shorter call cuts a longer one short.
void PlayerAbilities::DisableAllFor(float seconds) {
    for (AbilityState& slot : _abilitiesStates) slot.DisableFor(seconds);
}

}  // namespace velkor
