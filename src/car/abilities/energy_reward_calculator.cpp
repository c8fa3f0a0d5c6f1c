#include "car/abilities/energy_reward_calculator.h"

#include <algorithm>
#include <span>

#include "car/race_car_state.h"
#include "foundation/text/localizer.h"

namespace velkor {
namespace {

using Config = GameData::AbilityConfig;

/// A rank beyond the table takes its last entry.
float ByRank(const std::vector<float>& table, int rank) {
    return table.empty() ? 0.0f : table[std::clamp(rank, 1, static_cast<int>(table.size())) - 1];
}

class EnergyRewardOverTime final : public AEnergyReward {
public:
    explicit EnergyRewardOverTime(const Config& config)
        : AEnergyReward({.energyPerSecond = 1.0f}), _charge(config.chargePerSecond) {}

private:
    void CheckConditions(float, const RaceCarState&) override { Track(true); }
    float GetMultiplier(const RaceCarState& car) const override { return ByRank(_charge, car.rank); }

    const std::vector<float>& _charge;
};

class EnergyRewardDrift final : public AEnergyReward {
public:
    explicit EnergyRewardDrift(const Config& config)
        : AEnergyReward({.feedbackText = LocalizedText("nitro_bar.drift"),
                         .payout = EnergyPayout::OnExit,
                         .energyPerSecond = config.chargePerSecondOfDrift,
                         .delayToStartEnergy = 0.05f}) {}

private:
    static constexpr float MinLateralSpeed = 5.0f;  // m/s

    void CheckConditions(float, const RaceCarState& car) override {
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

private:
    static constexpr float MinSpeed = 2.0f;  // m/s

    void CheckConditions(float, const RaceCarState& car) override {
        Track(car.state->breakIntensity > 0.0f && car.state->velocity.Length() > MinSpeed);
        if (car.collided) Cancel();
    }
};

class EnergyRewardSlipstreaming final : public AEnergyReward {
public:
    explicit EnergyRewardSlipstreaming(const Config& config)
        : AEnergyReward({.feedbackText = LocalizedText("nitro_bar.slipstreaming"),
                         .energyPerSecond = config.chargePerSecondOfSlipstreaming,
                         .delayToStartEnergy = 0.25f}) {}

private:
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

private:
    static constexpr float SecondsToHoldPlace = 0.5f;

    void CheckConditions(float deltaTime, const RaceCarState& car) override {
        _timeOvertake = car.rank < _previousRank ? _timeOvertake + deltaTime : 0.0f;
        const bool held = _timeOvertake > SecondsToHoldPlace;
        if (held || car.rank > _previousRank) _previousRank = car.rank;
        Track(held);
    }
    float GetMultiplier(const RaceCarState& car) const override { return ByRank(_charge, car.rank); }

    const std::vector<float>& _charge;
    int _previousRank = 1;
    float _timeOvertake = 0.0f;
};

}  // namespace

EnergyRewardCalculator::EnergyRewardCalculator(std::shared_ptr<const Config> config)
    : _config(std::move(config)),
      _rewards{std::make_unique<EnergyRewardOverTime>(*_config),
               std::make_unique<EnergyRewardDrift>(*_config),
               std::make_unique<EnergyRewardBreaking>(*_config),
               std::make_unique<EnergyRewardSlipstreaming>(*_config),
               std::make_unique<EnergyRewardOvertake>(*_config)} {
    for (const auto& reward : std::span(_rewards).subspan(1)) {
        reward->EnteredRewardCondition.Connect(std::ref(EnteredRewardCondition));
        reward->ExitedRewardCondition.Connect(std::ref(ExitedRewardCondition));
    }
}

float EnergyRewardCalculator::Update(float deltaTime, const RaceCarState& car) {
    float energy = 0.0f;
    for (const auto& reward : _rewards) {
        reward->Update(deltaTime, car);
        energy += reward->Collect();
    }
    return energy;
}

}  // namespace velkor
