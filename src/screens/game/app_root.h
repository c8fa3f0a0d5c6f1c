#pragma once

#include <vector>

#include "data/economy/rewards.h"
#include "engine/core/task.h"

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
};

class NullAppRoot final : public IAppRoot {
public:
    Task<> LoadMenu(MenuOptions) override { return {}; }
    void OpenChest(UniqueId) override {}
    void ShowRewardsSummary(std::vector<Reward>) override {}
};

}  // namespace velkor
