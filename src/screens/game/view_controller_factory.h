#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/unique_id.h"
#include "screens/game/game_context.h"
#include "ui/framework/ui_context.h"

namespace velkor {

class IViewController;

/// The one maker of controllers. Each comes back set up but not presented, and belongs to the caller.
/// Each operation is defined beside the controller that it makes, so this header needs none of theirs.
class ViewControllerFactory {
public:
    template <class T>
    using Made = std::shared_ptr<T>;

    ViewControllerFactory(GameContext& gameContext, UIContext& uiContext)
        : _gameContext(gameContext), _uiContext(uiContext) {
        gameContext.factory = this;
    }

    GameContext& Game() const { return _gameContext; }

    // Common popups.

    // The race's HUD.

    // The tutorial.

    // Around a race.

    // Settings.

private:
    template <class T, class... Args>
    Made<T> Make(Args&&... args) const {
        auto controller = std::make_shared<T>(_gameContext, _uiContext, std::forward<Args>(args)...);
        controller->Init();
        return controller;
    }

    GameContext& _gameContext;
    UIContext& _uiContext;
};

}  // namespace velkor
