#pragma once

#include "screens/game/game_state.h"

namespace velkor {

/// The settings as a screen of their own.
class SettingsState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override {}
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
