/*
 * Computes the energy that one racer earns in a step, as the sum of five rewards. Each reward
 * class says when its condition holds and by what its pay is multiplied; AEnergyReward does the
 * timing, the payout and the events. EnergyRewardCalculator holds the configuration and the
 * rewards, connects four of them to its events and runs all five in a fixed order. Timers and the
 * last settled rank are kept inside the rewards, so a calculator must serve one racer only.
 */
#include "car/abilities/energy_reward_calculator.h"

#include <algorithm>
#include <initializer_list>

#include "car/race_car_state.h"
#include "foundation/text/localizer.h"

namespace velkor {
namespace {

using Config = GameData::AbilityConfig;

/// A rank beyond the table takes its last entry.
float ByRank(const std::vector<float>& table, int rank) {
    // Ranks count from 1. With three entries, rank 5 is clamped to 3 and reads index 2, and rank 0
    // reads the first entry. An empty table gives no energy.
    return table.empty() ? 0.0f : table[std::clamp(rank, 1, static_cast<int>(table.size())) - 1];
}

class EnergyRewardOverTime final : public AEnergyReward {
public:
    // A base rate of 1 leaves the multiplier, which is the charge for the car's rank, as the whole
    // rate.
    explicit EnergyRewardOverTime(const Config& config)
        : AEnergyReward({.energyPerSecond = 1.0f}), _charge(config.chargePerSecond) {}

    // Hides the base's Update, so that a call through this type hands the final class to UpdateAs.
    void Update(float deltaTime, const RaceCarState& car) { UpdateAs(*this, deltaTime, car); }

private:
    friend class AEnergyReward;
    // Holds from the first step on and never ends, so the total is not paid a second time.
    void CheckConditions(float, const RaceCarState&) override { Track(true); }
    float GetMultiplier(const RaceCarState& car) const override { return ByRank(_charge, car.rank); }

    // Refers into the configuration, which must outlive the reward.
    const std::vector<float>& _charge;
};

class EnergyRewardDrift final : public AEnergyReward {
public:
    explicit EnergyRewardDrift(const Config& config)
        : AEnergyReward({.feedbackText = LocalizedText("nitro_bar.drift"),
                         .payout = EnergyPayout::OnExit,
                         .energyPerSecond = config.chargePerSecondOfDrift,
                         .delayToStartEnergy = 0.05f}) {}

    void Update(float deltaTime, const RaceCarState& car) { UpdateAs(*this, deltaTime, car); }

private:
    friend class AEnergyReward;
    static constexpr float MinLateralSpeed = 5.0f;  // m/s

    void CheckConditions(float, const RaceCarState& car) override {
        // Cancel must precede Track. A drift under way is forfeited even if it ends in this same
        // step, and the block that Cancel sets keeps Track from starting a new one at once.
        if (car.collided) Cancel();
        Track(std::abs(car.state->lateralSpeed) > MinLateralSpeed);
    }
};

class EnergyRewardBreaking final : public AEnergyReward {
public:
    explicit EnergyRewardBreaking(const Config& config)
        : AEnergyReward({.feedbackText = LocalizedText("nitro_bar.brake"),
                         .payout = EnergyPayout::OnExit,
                         .energyPerSecond = config.chargePerSecondOfBrake,
                         .delayToStartEnergy = 0.25f}) {}

    void Update(float deltaTime, const RaceCarState& car) { UpdateAs(*this, deltaTime, car); }

private:
    friend class AEnergyReward;
    static constexpr float MinSpeed = 2.0f;  // m/s

    void CheckConditions(float, const RaceCarState& car) override {
        // Track comes first here, unlike for a drift: braking that ends in the step of a collision
        // is paid out, as Cancel then finds nothing to forfeit. Braking that begins in that step
        // is cancelled straight away.
        Track(car.state->breakIntensity > 0.0f && car.state->velocity.Length() > MinSpeed);
        if (car.collided) Cancel();
    }
};

// Keeps the default payout of EachStep, so the total comes once more when the slipstream is lost.
// The factor is both condition and multiplier: at 0.5, half the configured rate is paid.
class EnergyRewardSlipstreaming final : public AEnergyReward {
public:
    explicit EnergyRewardSlipstreaming(const Config& config)
        : AEnergyReward({.feedbackText = LocalizedText("nitro_bar.slipstreaming"),
                         .energyPerSecond = config.chargePerSecondOfSlipstreaming,
                         .delayToStartEnergy = 0.25f}) {}

    void Update(float deltaTime, const RaceCarState& car) { UpdateAs(*this, deltaTime, car); }

private:
    friend class AEnergyReward;
    void CheckConditions(float, const RaceCarState& car) override { Track(GetMultiplier(car) > 0.0f); }
    float GetMultiplier(const RaceCarState& car) const override { return car.state->slipStreamingFactor; }
};

class EnergyRewardOvertake final : public AEnergyReward {
public:
    explicit EnergyRewardOvertake(const Config& config)
        : AEnergyReward({.feedbackText = LocalizedText("nitro_bar.overtake"),
                         .payout = EnergyPayout::Once,
                         .energyPerTrigger = 1.0f}),
          _charge(config.chargePerOvertake) {}

    void Update(float deltaTime, const RaceCarState& car) { UpdateAs(*this, deltaTime, car); }

private:
    friend class AEnergyReward;
    static constexpr float SecondsToHoldPlace = 0.5f;

    void CheckConditions(float deltaTime, const RaceCarState& car) override {
        // A lower rank is a better place. A car that goes from 6 to 5 counts 0.2, 0.4 and 0.6 s in
        // steps of 0.2 s, and is paid in the third. Falling back to 6 before that resets the time.
        _timeOvertake = car.rank < _previousRank ? _timeOvertake + deltaTime : 0.0f;
        const bool held = _timeOvertake > SecondsToHoldPlace;
        // A gain counts only once it is held, but a loss at once. Taking over the held rank makes
        // the next step's comparison fail, so the same overtake is not paid twice.
        if (held || car.rank > _previousRank) _previousRank = car.rank;
        Track(held);
    }
    // Reads the rank after the overtake. As the trigger gives 1, the table's entry is the whole
    // amount.
    float GetMultiplier(const RaceCarState& car) const override { return ByRank(_charge, car.rank); }

    const std::vector<float>& _charge;
    // No rank is better than 1, so the first step can only move this to the car's real place, and
    // a starting position pays nothing.
    int _previousRank = 1;
    float _timeOvertake = 0.0f;
};

}  // namespace

/// In the order in which they pay, time first; the others raise the calculator's events.
struct EnergyRewardCalculator::Rewards {
    Rewards(const Config& config, EnergyRewardListeners told)
        : overTime(config),
          drift(config),
          breaking(config),
          slipstreaming(config),
          overtake(config),
          listeners(told) {}

    EnergyRewardOverTime overTime;
    EnergyRewardDrift drift;
    EnergyRewardBreaking breaking;
    EnergyRewardSlipstreaming slipstreaming;
    EnergyRewardOvertake overtake;
    // The rewards keep a pointer to this member, so it must stay at the same address for as long
    // as they are updated.
    const EnergyRewardListeners listeners;  ///< the calculator's events
};

EnergyRewardCalculator::EnergyRewardCalculator(std::shared_ptr<const Config> config)
    : _config(std::move(config)),
      _rewards(std::make_unique<Rewards>(
          *_config, EnergyRewardListeners{EnteredRewardCondition, ExitedRewardCondition})) {
    // The reward over time is left out, so it pays without raising events.
    for (AEnergyReward* reward : std::initializer_list<AEnergyReward*>{
             &_rewards->drift, &_rewards->breaking, &_rewards->slipstreaming, &_rewards->overtake}) {
        reward->TellTo(_rewards->listeners);
    }
}

// Defined here, where Rewards is a complete type, as the unique_ptr needs in order to delete it.
EnergyRewardCalculator::~EnergyRewardCalculator() = default;

std::array<std::string_view, EnergyRewardCalculator::RewardsWithEvents>
EnergyRewardCalculator::FeedbackTexts() const {
    // These are views into the rewards' own strings, valid only while the calculator lives.
    return {_rewards->drift.GetFeedbackText(), _rewards->breaking.GetFeedbackText(),
            _rewards->slipstreaming.GetFeedbackText(), _rewards->overtake.GetFeedbackText()};
}

float EnergyRewardCalculator::Update(float deltaTime, const RaceCarState& car) {
    // Each by its own type, so that its conditions are called directly.
    float energy = 0.0f;
    const auto pay = [&](auto& reward) {
        reward.Update(deltaTime, car);
        // Collect also empties the amount, so a drift's total is counted only in the step in which
        // it ends.
        energy += reward.Collect();
    };
    pay(_rewards->overTime);
    pay(_rewards->drift);
    pay(_rewards->breaking);
    pay(_rewards->slipstreaming);
    pay(_rewards->overtake);
    return energy;
}

}  // namespace velkor
