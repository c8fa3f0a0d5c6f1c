#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/event.h"

namespace velkor {

struct RaceCarState;

/// When a reward hands over what it has earned.
enum class EnergyPayout {
    EachStep,  ///< as it is earned, and the total once more when the condition ends
    OnExit,    ///< when the condition ends, unless a wall has ended it
    Once,      ///< a fixed amount, as the condition is met
};

/// The terms of one reward. Energy is a fraction of the full bar.
struct EnergyConfigReward {
    std::string feedbackText;
    EnergyPayout payout = EnergyPayout::EachStep;
    float energyPerSecond = 0.0f;
    float delayToStartEnergy = 0.0f;  ///< s in the condition before it pays
    float energyPerTrigger = 0.0f;    ///< what a payout of Once gives
};

class AEnergyReward;

/// Where rewards tell that they have begun to pay, with whether they pay once and whether they pay on exit,
/// and that their condition has ended, with false when a wall has cancelled them.
struct EnergyRewardListeners {
    Event<const AEnergyReward&, bool, bool>& entered;
    Event<const AEnergyReward&, bool>& exited;
};

/// Earns energy for one racer while some condition of its driving holds.
class AEnergyReward {
public:
    virtual ~AEnergyReward() = default;

    void Update(float deltaTime, const RaceCarState& car) { UpdateAs(*this, deltaTime, car); }
    /// Takes the energy that is due.
    float Collect() { return std::max(0.0f, std::exchange(_energyToCollect, 0.0f)); }

    /// Since the condition began to hold.
    float GetTotalEnergyGenerated() const { return _totalEnergyGenerated; }
    const std::string& GetFeedbackText() const { return _terms->config.feedbackText; }

    /// From now on the reward tells them when it begins to pay and when its condition ends; before, nobody.
    /// They must outlive it.
    void TellTo(const EnergyRewardListeners& listeners) { _terms->listeners = &listeners; }

protected:
    explicit AEnergyReward(EnergyConfigReward config)
        : _terms(std::make_unique<Terms>(Terms{std::move(config), nullptr})) {}

    /// Update, for a reward of a final type that is known here, whose conditions it then calls directly. Such
    /// a reward befriends this class.
    template <typename Reward>
    static void UpdateAs(Reward& reward, float deltaTime, const RaceCarState& car) {
        AEnergyReward& base = reward;
        if (base._cancelTimer > 0.0f) base._cancelTimer -= deltaTime;
        reward.CheckConditions(deltaTime, car);
        if (base._tracking) base.Pay(deltaTime, reward.GetMultiplier(car));
    }

    /// Calls Track, and perhaps Cancel.
    virtual void CheckConditions(float deltaTime, const RaceCarState& car) = 0;
    virtual float GetMultiplier(const RaceCarState&) const { return 1.0f; }

    /// Inline for the usual step, in which the condition goes on as it was.
    void Track(bool conditionHolds) {
        if (conditionHolds != _tracking) ChangeTracking(conditionHolds);
    }
    /// Forfeits what has been earned, and keeps the reward from starting again for a moment.
    void Cancel();

private:
    void ChangeTracking(bool conditionHolds);
    void Pay(float deltaTime, float multiplier);
    float ComputeEnergy(float deltaTime, float multiplier);
    void Enter();
    void ExitTracking(bool valid);

    /// What a reward reads only while its condition holds, or as it begins or ends.
    struct Terms {
        EnergyConfigReward config;
        const EnergyRewardListeners* listeners;
    };

    // A car's step reads each of its rewards, one after another, and so they are kept small, so that a car's
    // five share a few cache lines: a reward keeps only what a step reads, and points to the rest.
    std::unique_ptr<Terms> _terms;
    float _timeInsideEnergyCondition = 0.0f;
    float _totalEnergyGenerated = 0.0f;
    float _energyToCollect = 0.0f;
    float _cancelTimer = 0.0f;
    bool _tracking = false;
    bool _entered = false;
};

}  // namespace velkor
