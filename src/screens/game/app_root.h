#pragma once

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
};

class NullAppRoot final : public IAppRoot {
public:
    Task<> LoadMenu(MenuOptions) override { return {}; }
};

}  // namespace velkor
