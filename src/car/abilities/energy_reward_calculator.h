#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "car/abilities/energy_reward.h"
#include "data/game_data.h"

namespace velkor {

/// One racer's five ways to earn energy: time in the race, drifts, braking, slipstreams and overtakes.
class EnergyRewardCalculator {
public:
    explicit EnergyRewardCalculator(std::shared_ptr<const GameData::AbilityConfig> config);
    EnergyRewardCalculator(EnergyRewardCalculator&&) = delete;
    ~EnergyRewardCalculator();

    /// The energy due in this step, as a fraction of the full bar.
    float Update(float deltaTime, const RaceCarState& car);

    /// How many rewards raise the events below, and so how many can be under way at once.
    static constexpr size_t RewardsWithEvents = 4;

    /// What the rewards that raise the events below name themselves, in their order.
    std::array<std::string_view, RewardsWithEvents> FeedbackTexts() const;

    /// The events of every reward but the one for time.
    Event<const AEnergyReward&, bool, bool> EnteredRewardCondition;
    Event<const AEnergyReward&, bool> ExitedRewardCondition;

private:
    struct Rewards;

    std::shared_ptr<const GameData::AbilityConfig> _config;
    std::unique_ptr<Rewards> _rewards;
};

}  // namespace velkor
