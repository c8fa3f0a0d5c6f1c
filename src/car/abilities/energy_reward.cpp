/*
 * Runs the life of one reward: the condition starts the tracking, each step then adds energy, and
 * the end of the condition or a cancel stops it. What is due waits in _energyToCollect, which a
 * later payment overwrites, so Collect belongs after every Update.
 */
#include "car/abilities/energy_reward.h"

#include <algorithm>
#include <utility>

namespace velkor {
namespace {

constexpr float SecondsBlockedAfterCancel = 1.0f;

}  // namespace

void AEnergyReward::Pay(float deltaTime, float multiplier) {
    const float energy = ComputeEnergy(deltaTime, multiplier);
    _totalEnergyGenerated += energy;
    if (_terms->config.payout == EnergyPayout::EachStep) _energyToCollect = energy;
    if (_terms->config.payout == EnergyPayout::Once) {
        Enter();
        // Ends the tracking at once, which moves the fixed amount into what is to be collected.
        ExitTracking(true);
    }
}

void AEnergyReward::ChangeTracking(bool conditionHolds) {
    if (!conditionHolds) {
        ExitTracking(true);
    } else if (_cancelTimer <= 0.0f) {
        _tracking = true;
        _timeInsideEnergyCondition = 0.0f;
    }
}

void AEnergyReward::Cancel() {
    if (!_tracking) return;
    _cancelTimer = SecondsBlockedAfterCancel;
    ExitTracking(false);
}

float AEnergyReward::ComputeEnergy(float deltaTime, float multiplier) {
    if (_terms->config.payout == EnergyPayout::Once) return _terms->config.energyPerTrigger * multiplier;

    _timeInsideEnergyCondition += deltaTime;
    const float paidTime = _timeInsideEnergyCondition - _terms->config.delayToStartEnergy;
    if (paidTime <= 0.0f) return 0.0f;
    Enter();
    // Only time past the delay is paid: with a delay of 0.25 s and steps of 0.1 s, the third step
    // pays for 0.05 s and the fourth for 0.1 s.
    return std::min(paidTime, deltaTime) * _terms->config.energyPerSecond * multiplier;
}

void AEnergyReward::Enter() {
    if (std::exchange(_entered, true)) return;
    if (_terms->listeners)
        _terms->listeners->entered(*this, _terms->config.payout == EnergyPayout::Once,
                                   _terms->config.payout == EnergyPayout::OnExit);
}

void AEnergyReward::ExitTracking(bool valid) {
    if (!_tracking) return;
    if (valid) _energyToCollect = _totalEnergyGenerated;
    // Told before the total is cleared, so that a listener can still read it.
    if (_terms->listeners) _terms->listeners->exited(*this, valid);
    _tracking = false;
    _entered = false;
    _totalEnergyGenerated = 0.0f;
}

}  // namespace velkor
