#pragma once

#include <variant>

#include "screens/game/game_state.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

/// The game's name over the garage, where the home screen is to stand.
class PlaceholderHomeView final : public AView<std::monostate> {
public:
    void Setup(const Model&) override {}
};

void BuildPlaceholderHomeView(PlaceholderHomeView& view);

class PlaceholderHomeController final : public AViewController<PlaceholderHomeView> {
public:
    using AViewController::AViewController;
};

/// Stands for home in the screen graph until the home screen takes its row.
class PlaceholderHomeState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
