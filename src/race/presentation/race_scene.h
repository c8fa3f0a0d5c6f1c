#pragma once

#include <memory>

#include "car/presentation/race_camera.h"
#include "car/race_car_state.h"
#include "engine/core/task.h"

namespace velkor {

class ICarVisual;
class PlayerDeck;
class SceneObject;
class TrackController;
struct TrackData;

/// The world that a client shows around a race: track art, cameras, car models and music.
/// The race calls the first three operations once, in this order, before any other.
class IRaceScene {
public:
    virtual ~IRaceScene() = default;

    /// Replaces the loaded scenes with the track's, then adds the HUD's.
    virtual Task<> LoadClientAssets(std::shared_ptr<const TrackData> track) = 0;
    /// Finds the cameras, the HUD's audio player and the reflection probes, and makes the music player.
    virtual void Bind(const TrackData& track, TrackController& trackController) = 0;
    /// The HUD has chosen a camera: the HUD's audio player and the cars' level of detail now follow it.
    virtual void FollowActiveCamera() = 0;

    virtual IRaceCamera& Camera() = 0;

    /// Makes the model of a car under `root`. Those of other racers come under the level of detail.
    virtual ICarVisual& SpawnVisual(ClientId id, const PlayerDeck& deck, ICar& car, SceneObject& root,
                                    bool localPlayer) = 0;
    /// The race is about to destroy this car's visual.
    virtual void ForgetCarVisual(ClientId id) = 0;
    virtual void UpdateLevelOfDetail() = 0;

    /// The lights over the grid turn green in so many seconds.
    virtual void StartLights(float seconds) = 0;
    virtual void PlayTrackMusic() = 0;
    /// May come at any time, even before LoadClientAssets.
    virtual void StopTrackMusic() = 0;
};

/// A scene with nothing in it, which is loaded at once.
class NullRaceScene : public IRaceScene {
public:
    Task<> LoadClientAssets(std::shared_ptr<const TrackData>) override { co_return; }
    void Bind(const TrackData&, TrackController&) override {}
    void FollowActiveCamera() override {}
    IRaceCamera& Camera() override { return _camera; }
    ICarVisual& SpawnVisual(ClientId, const PlayerDeck&, ICar& car, SceneObject&, bool) override;
    void ForgetCarVisual(ClientId) override {}
    void UpdateLevelOfDetail() override {}
    void StartLights(float) override {}
    void PlayTrackMusic() override {}
    void StopTrackMusic() override {}

private:
    NullRaceCamera _camera;
};

}  // namespace velkor
