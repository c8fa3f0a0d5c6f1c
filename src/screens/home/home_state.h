#pragma once

#include "screens/game/game_state.h"

namespace velkor {

/// The hub: the garage with the active car, both bars and the quick car switch.
class HomeState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

/// The leaderboards, over whatever scene was shown before.
class LeaderboardsState final : public AGameState {
public:
    using AGameState::AGameState;

private:
    void SetupDependencies() override;
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
