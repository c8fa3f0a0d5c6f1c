#pragma once

#include "screens/game/game_state.h"

namespace velkor {

/// The store, under the top bar. It requires a `StoreStateParams`.
class StoreState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
