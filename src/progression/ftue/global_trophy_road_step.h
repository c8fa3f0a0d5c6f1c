#pragma once

#include "engine/core/task.h"
#include "progression/ftue/ftue_step.h"

namespace velkor {

/// After the first online race, with a trophy-road reward waiting: points from home to the trophy road and
/// there at the first reward that can be collected. Collecting it completes the step.
class GlobalTrophyRoadStep final : public AFTUEStep, public IFTUENavigationStep {
public:
    static constexpr std::string_view key_road_home_msg_1 = "ftue.trophy_road.home.msg.1";
    static constexpr std::string_view key_road_reward_msg_1 = "ftue.trophy_road.reward.msg.1";
    static constexpr std::string_view key_road_reward_continue_1 = "ftue.trophy_road.reward.continue.1";

    using AFTUEStep::AFTUEStep;

    std::string Key() const override { return "GlobalTrophyRoadStep"; }
    bool Ready(IGameState& state, const StateParam& param) override;
    void Execute(IGameState& state, const StateParam& param) override;

private:
    void SetupHome(IGameState& state);
    Task<> SetupTrophyRoad(IGameState& state);
};

}  // namespace velkor
