#pragma once

#include <memory>

#include "art/world/track_scenery.h"
#include "engine/core/event.h"
#include "graphics/car/car_visual_lod_manager.h"
#include "race/presentation/race_scene.h"

namespace velkor {

class GameCameraController;
class HUDAudioPlayer;
class TrackAudioPlayer;

/// What a player sees and hears of a race, apart from the HUD: the dressed track with its start lights, the
/// cars, the cameras with the listener, the brake arrows and the music. Make one for each race:
///
///     client.scene = std::make_shared<ClientRaceScene>();
class ClientRaceScene final : public IRaceScene {
public:
    /// Loaded beside the track, in a world that has registered it.
    static constexpr const char* HudScene = "Hud";

    Task<> LoadClientAssets(std::shared_ptr<const TrackData> track) override;
    /// Starts with the low chase camera.
    void Bind(const TrackData& track, TrackController& trackController) override;
    void FollowActiveCamera() override;

    IRaceCamera& Camera() override;
    ICarVisual& SpawnVisual(ClientId id, const PlayerDeck& deck, ICar& car, SceneObject& root,
                            bool localPlayer) override;
    void ForgetCarVisual(ClientId id) override { _levelOfDetail.Remove(id); }
    void UpdateLevelOfDetail() override { _levelOfDetail.Update(); }
    void StartLights(float seconds) override;
    void PlayTrackMusic() override;
    void StopTrackMusic() override;

    // From `Bind` on, while the track's scene is loaded.
    GameCameraController& Cameras() const { return *_cameras; }
    HUDAudioPlayer& HudAudio() const { return *_hudAudio; }
    const TrackScenery& Scenery() const { return _scenery; }

private:
    TrackScenery _scenery;
    Ref<TrackController> _track;
    Ref<GameCameraController> _cameras;
    Ref<HUDAudioPlayer> _hudAudio;
    Ref<TrackAudioPlayer> _music;
    CarVisualLODManager _levelOfDetail;
    Subscription _cameraChanges;
    NullRaceCamera _noCamera;  ///< for a race that outlasts its scene
};

}  // namespace velkor
