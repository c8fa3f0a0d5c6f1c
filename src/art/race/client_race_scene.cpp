/*
 * Loads a race's scenes and ties their cameras, sound, scenery and car visuals to the running
 * race. LoadClientAssets has to finish before Bind, which looks up the objects that the scene's
 * builder made and creates the music player. SpawnVisual and FollowActiveCamera use the references
 * that Bind fills in. The start lights, the music and Camera test theirs first, and so can be
 * called without them.
 */
#include "art/race/client_race_scene.h"

#include "art/cars/car_art.h"
#include "art/race/brake_arrows.h"
#include "data/cars/car_data.h"
#include "data/cars/car_item.h"
#include "data/match/player_deck.h"
#include "data/race/track_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "graphics/cameras/game_camera_controller.h"
#include "graphics/car/car_visual.h"
#include "race/trackside/start_lights_controller.h"
#include "services/audio/hud_audio_player.h"
#include "services/audio/track_audio_player.h"

namespace velkor {
namespace {

constexpr Vector3 HudAudioOffset{0.0f, 0.0f, 4.0f};  // m from the camera

/// The track's art is added when the race has the track's shape.
void BuildRaceScene() {
    GameCameraController::Create();
    SceneObject::Create("HudAudio").AddComponent<HUDAudioPlayer>();
    AddBrakeArrows();
}

}  // namespace

Task<> ClientRaceScene::LoadClientAssets(std::shared_ptr<const TrackData> track) {
    RegisterCarArt();
    Scenes& scenes = Service<Scenes>();
    // A scene name is registered once, so a second race on the same track uses the builder that is
    // already there.
    if (!scenes.Has(track->sceneName)) scenes.Register(track->sceneName, BuildRaceScene);
    co_await scenes.LoadAsync(track->sceneName);
    // Additive, so the HUD joins the track's scene instead of taking its place. A world without a
    // registered HUD goes without one.
    if (scenes.Has(HudScene)) scenes.Load(HudScene, SceneMode::Additive);
}

void ClientRaceScene::Bind(const TrackData&, TrackController& trackController) {
    _track = trackController;
    _scenery = DressTrack(trackController.Geometry());
    _cameras = GameCameraController::Find();
    // The name has to match the one given in BuildRaceScene.
    _hudAudio = SceneObject::Find("HudAudio")->GetComponent<HUDAudioPlayer>();
    _music = SceneObject::Create("Music").AddComponent<TrackAudioPlayer>();
    _cameras->SetActiveCamera(GameplayCameraType::BehindLow);
    _cameraChanges = _cameras->EventActiveCameraChanged.Subscribe([this] { FollowActiveCamera(); });
}

void ClientRaceScene::FollowActiveCamera() {
    ICamera& rig = _cameras->GetActiveCamera();
    _levelOfDetail.SetCamera(rig);
    // The parent is set before the offset, which is local and so counts from the new camera.
    _hudAudio->Owner().SetParent(&rig.Owner());
    _hudAudio->GetTransform().SetLocalPosition(HudAudioOffset);
}

IRaceCamera& ClientRaceScene::Camera() {
    if (_cameras) return *_cameras;
    return _noCamera;
}

ICarVisual& ClientRaceScene::SpawnVisual(ClientId id, const PlayerDeck& deck, ICar& car, SceneObject& root,
                                         bool localPlayer) {
    const CarItem& item = *deck.Car();
    const CarData& model = *item.Data();
    auto& visual = Service<Templates>().Instantiate<CarVisual>(
        localPlayer ? model.localVisualName : model.remoteVisualName, &root);
    visual.Init(car, _track->GetSurfaceData(), localPlayer, *_cameras, TrackProbes(_scenery.probes.Get()),
                LooksOf(item));
    // Only the other players' cars are handed to the level of detail; the local car keeps out of
    // it.
    if (!localPlayer) _levelOfDetail.Add(id, visual);
    return visual;
}

void ClientRaceScene::StartLights(float seconds) {
    if (_scenery.startLights) _scenery.startLights->StartCountDown(seconds);
}

void ClientRaceScene::PlayTrackMusic() {
    if (_music) _music->StartTrackMusic();
}

void ClientRaceScene::StopTrackMusic() {
    if (_music) _music->StopTrackMusic();
}

}  // namespace velkor
