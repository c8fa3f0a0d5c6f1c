#pragma once

#include <utility>
#include <vector>

#include "data/economy/rewards.h"

namespace velkor {

/// What the last race paid, kept until the home screen shows and grants it.
class PlayerMatchRewards {
public:
    void SetRewards(std::vector<Reward> rewards, int position) {
        _rewards = std::move(rewards);
        lastPosition = position;
    }

    const std::vector<Reward>& Rewards() const { return _rewards; }
    /// The rewards to grant, which leave.
    std::vector<Reward> TakeRewards() { return std::exchange(_rewards, {}); }

    int lastPosition = 0;

private:
    std::vector<Reward> _rewards;
};

}  // namespace velkor
