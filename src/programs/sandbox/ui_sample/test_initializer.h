#pragma once

#include <optional>

#include "programs/sandbox/ui_sample/sample_controllers.h"
#include "ui/framework/game_state.h"

namespace velkor::sample {

/// Wires the framework together and shows the hub. S opens an alert and Backspace closes the top one.
class TestInitializer final : public Component {
public:
    UIContext uiContext;
    GameContext gameContext;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    NoTransition _transition;
    NullLoading _loading;
    std::optional<ViewControllerFactory> _factory;
};

}  // namespace velkor::sample
