#pragma once

#include <vector>

#include "data/economy/rewards.h"
#include "engine/core/task.h"
#include "screens/game/home_count_up.h"

namespace velkor {

/// What screens ask of the application's root.
class IAppRoot {
public:
    struct MenuOptions {
        bool withTransition = false;
        bool forceReconnect = false;
    };

    virtual ~IAppRoot() = default;

    /// Stops any match, dismisses every screen and shows the menu.
    virtual Task<> LoadMenu(MenuOptions options) = 0;

    // Each of these two replaces every screen, and leads on to the menu.
    virtual void OpenChest(UniqueId chestId) = 0;
    /// Only shows the rewards; it does not apply them.
    virtual void ShowRewardsSummary(std::vector<Reward> rewards) = 0;

    /// What the last race granted that the home screen has yet to count up: kept here from the race's end,
    /// and not in the profile, which holds the player's progress alone.
    HomeCountUp& CountUp() { return _countUp; }
    const HomeCountUp& CountUp() const { return _countUp; }

private:
    HomeCountUp _countUp;
};

class NullAppRoot final : public IAppRoot {
public:
    Task<> LoadMenu(MenuOptions) override { return {}; }
    void OpenChest(UniqueId) override {}
    void ShowRewardsSummary(std::vector<Reward>) override {}
};

}  // namespace velkor
