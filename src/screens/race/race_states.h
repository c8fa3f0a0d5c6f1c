#pragma once

#include "data/game_data.h"
#include "screens/game/game_state.h"

namespace velkor {

class GameCameraController;
class HUDAudioPlayer;
class TrackController;

/// What either HUD is made from. It is read while the controllers are made, and not kept.
struct HudStateParam final : IGameStateParam {
    TrackController* track = nullptr;
    GameCameraController* cameraController = nullptr;  ///< none for a race that is not drawn
    HUDAudioPlayer* hudAudioPlayer = nullptr;          ///< none for a silent one
    GameMode gameMode = GameMode::Versus;
    bool online = false;
    int numberOfLaps = 0;
};
/// The versus HUD takes the same fields as the time trial's.
using HudVersusStateParam = HudStateParam;

struct PreviewStateParam final : IGameStateParam {
    std::string trackName;  ///< a text key
    GameMode gameMode = GameMode::Versus;
    int numberOfLaps = 0;
};

/// A screen over the race's scene, seen through its camera. Without its param it shows the scene alone.
class ARaceState : public AGameState {
public:
    using AGameState::AGameState;

protected:
    void SilenceMenuMusic() const;

private:
    void SetupDependencies() final;
};

/// Takes a `PreviewStateParam`.
class TrackPreviewState final : public ARaceState {
public:
    using ARaceState::ARaceState;

private:
    void SetupControllers(const StateParam& stateParam) override;
};

/// Takes a `HudStateParam`.
class HudTimeTrialState final : public ARaceState {
public:
    using ARaceState::ARaceState;

private:
    void SetupControllers(const StateParam& stateParam) override;
};

/// Takes a `HudStateParam`.
class HudVersusState final : public ARaceState {
public:
    using ARaceState::ARaceState;

private:
    void SetupControllers(const StateParam& stateParam) override;
};

/// The overlay after the local player's finish.
class RaceFinishedState final : public ARaceState {
public:
    using ARaceState::ARaceState;

private:
    void SetupControllers(const StateParam& stateParam) override;
};

}  // namespace velkor
