#pragma once

#include <vector>

#include "data/economy/rewards.h"

namespace velkor {

class PrivateProfile;

/// What the last race paid, kept until the home screen shows and applies it.
class PlayerMatchRewards {
public:
    void SetRewards(std::vector<Reward> rewards, int position) {
        _rewards = std::move(rewards);
        lastPosition = position;
    }

    const std::vector<Reward>& Rewards() const { return _rewards; }
    void ConsumeRewards(PrivateProfile& profile);

    int lastPosition = 0;

private:
    std::vector<Reward> _rewards;
};

}  // namespace velkor
