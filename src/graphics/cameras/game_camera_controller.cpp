/*
 * Builds three rigs under one root, each with its own camera, and switches their objects so that
 * the chosen one alone is active. State that must survive a change of rig, such as the car,
 * orientation, nitro and race end, goes to all the rigs, while shakes, looking back and config
 * changes go to the active one. A scripted shot borrows the active rig's camera: the rig component
 * is disabled so that it stops moving the camera, and OnUpdate advances the shot. SetActiveCamera
 * must come before a preview, since it creates the preview camera.
 */
#include "graphics/cameras/game_camera_controller.h"

#include "car/car.h"
#include "engine/audio/audio_object.h"
#include "engine/input/screen.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_scene.h"
#include "engine/render/scene/sun.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "foundation/module_data.h"
#include "graphics/cameras/car_smooth_follow.h"
#include "graphics/cameras/game_camera.h"
#include "graphics/cameras/race_camera_data.h"

namespace velkor {
namespace {

constexpr float RaceEndShotSeconds = 3.5f;
constexpr float PhotoFinishFov = 50.0f;  // degrees
constexpr float CollisionMemorySeconds = 1.0f;
constexpr float ShakeAtTopSpeed = 0.1f;  // m
constexpr float ShakeSeconds = 1.0f;

template <class Rig>
Rig& AddRig(SceneObject& parent, std::string name) {
    SceneObject& object = parent.CreateChild(std::move(name));
    // Switched off before the components are added, so none of them starts out on an active
    // object.
    object.SetActive(false);
    object.SetTag(Camera::MainTag);
    object.AddComponent<AudioObjectListener>();
    return object.AddComponent<Rig>(object.AddComponent<Camera>());
}

/// A window's shape stands for the way a device is held.
DeviceOrientation ScreenOrientation() {
    const Vector2 size = Service<Screen>().Size();
    // A square window counts as landscape.
    return size.y > size.x ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

}  // namespace

GameCameraController& GameCameraController::Create(SceneObject* parent) {
    SceneObject& root = SceneObject::Create("Cameras", parent);
    root.SetTag(Tag);
    auto& fixed = AddRig<GameCamera>(root, "Fixed");

    // The look-ahead point trails its goal by half a second's travel, so the goal lies well ahead.
    auto& high = AddRig<CarSmoothFollow>(root, "BehindHigh");
    high.distanceTrackAhead = 24.0f;

    // From this close, looking towards the centre line would swing the car out of the picture.
    auto& low = AddRig<CarSmoothFollow>(root, "BehindLow");
    low.lookAhead = false;
    low.heightDamping = 10.0f;
    const RaceCameraData& tuning = ModuleData::Load<RaceCameraData>();
    low.extraDistance = tuning.lowChaseExtraDistance;
    low.extraHeight = tuning.lowChaseExtraHeight;
    // The rigs are looked up by the numeric value of GameplayCameraType, so this order has to
    // match the enum's.
    return root.AddComponent<GameCameraController>(fixed, high, low);
}

GameCameraController* GameCameraController::Find() {
    const SceneObject* root = SceneObject::FindWithTag(Tag);
    return root ? root->GetComponent<GameCameraController>() : nullptr;
}

void GameCameraController::OnCreate() {
    for (ICamera* rig : _cameras) rig->Owner().SetActive(false);
}

void GameCameraController::OnStart() {
    _currentOrientation = ScreenOrientation();
    // The rigs are told once here because OnUpdate reports only changes. No event is raised for
    // this first orientation.
    UpdateOrientation(_currentOrientation);
    // A changed config reaches the rig that is active at that moment; the others keep the preset
    // they have.
    _configUpdates = Service<CameraConfig>().OnConfigUpdated.Subscribe(
        [this](const CameraConfig::Config& config) { ConfigUpdated(config); });
}

void GameCameraController::OnUpdate() {
    if (const DeviceOrientation orientation = ScreenOrientation(); orientation != _currentOrientation) {
        _currentOrientation = orientation;
        // The rigs adapt before the event, so its listeners find them already adjusted.
        UpdateOrientation(orientation);
        EventOrientationChanged();
    }
    if (_previewCamera) _previewCamera->Update(Time::Delta());
    if (_raceEndCamera) _raceEndCamera->Update(Time::Delta());
    if (_photoFinishCamera) _photoFinishCamera->Update(Time::Delta());
}

void GameCameraController::SetActiveCamera(GameplayCameraType type) {
    _activeType = type;
    // Listeners already see the new type here, but the rigs' objects have not been switched yet.
    EventActiveCameraChanged();
    ICamera& active = GetActiveCamera();
    for (ICamera* rig : _cameras) rig->Owner().SetActive(rig == &active);
    // A preview camera is bound to one rig's camera, so a new one replaces it, and any preview it
    // was playing, at each switch.
    _previewCamera.emplace(active.GetCamera());
    // A scripted shot may have left this rig disabled.
    active.SetEnabled(true);
}

void GameCameraController::UpdateOrientation(DeviceOrientation orientation) {
    for (ICamera* rig : _cameras) rig->UpdateOrientation(orientation);
}

void GameCameraController::LookBack(bool enable) {
    // Asking for the state the rig already reports raises no event.
    if (enable == GetActiveCamera().IsLookingBack()) return;
    GetActiveCamera().LookBack(enable);
    EventLookBackChanged(enable);
}

void GameCameraController::Setup(ICar& car, Transform& target) {
    // Kept for CollidedShake, which scales its shake by this car's top speed and does nothing
    // without it.
    _car = car;
    // Each preset goes to the rig of its type. A type without a preset gets no Setup call, so its
    // rig has no car to follow.
    for (const auto& [type, preset] : Service<CameraConfig>().Configs())
        _cameras[static_cast<std::size_t>(type)]->Setup(car, target, preset);
}

void GameCameraController::TrackSceneLoaded() {
    // Decided by the type that is active at the time of the call, so the type has to be chosen
    // beforehand.
    const bool seesFar = _activeType != GameplayCameraType::Fixed;
    for (Sun* sun : Service<RenderScene>().suns) sun->hasFog = seesFar;
    for (SceneObject* object : SceneObject::FindAllWithTag(RearViewTag)) object->SetActive(seesFar);
}

void GameCameraController::SetRaceOver() {
    for (ICamera* rig : _cameras) rig->SetRaceOver();
}

void GameCameraController::SetUsingNitro(bool usingNitro, float duration) {
    // Every rig hears of it, or one that is left during a nitro would come back with its view still wide.
    for (ICamera* rig : _cameras) rig->SetUsingNitro(usingNitro, duration);
}

void GameCameraController::Shake(const ShakeParams& shake, std::optional<Vector3> hitPoint) {
    GetActiveCamera().Shake(shake, hitPoint);
}

void GameCameraController::CollidedShake(const CollisionInfo& collision) {
    // The time is renewed by each collision, even one that causes no shake, so a scraping pair
    // shakes the camera once. With the same pair at 10.0, 10.8, 11.6 and 12.9 s, the first shakes,
    // the next two do not, and the last does after a gap of 1.3 s.
    if (Time::Now() - _lastCollisionTime > CollisionMemorySeconds) _lastShaken = {};
    _lastCollisionTime = Time::Now();
    const CollisionPair pair{collision.entityA, collision.entityB};
    if (pair == _lastShaken || !_car) return;

    _lastShaken = pair;
    const float speed =
        Distance(collision.colA.contactPointRelativeVel, collision.colB.contactPointRelativeVel);
    // Strength grows with the closing speed: 20 m/s against a top speed of 80 gives 0.25 * 0.1 =
    // 0.025 m.
    Shake({Vector3::One, speed / _car->CurrentCarInfo().topSpeed * ShakeAtTopSpeed, ShakeSeconds},
          collision.hitPoint);
}

void GameCameraController::StartPreviewSequence(std::span<const KeyFrame> keyFrames, float duration,
                                                bool loop) {
    if (keyFrames.size() < 2 || !_previewCamera) return;
    GetActiveCamera().SetEnabled(false);
    // The frames are copied because later pairs are read after this call has returned. The fresh
    // sequence also starts again at the first pair.
    _sequence = {.keyFrames = {keyFrames.begin(), keyFrames.end()}, .duration = duration, .loops = loop};
    PlayPair();
}

void GameCameraController::PlayPair() {
    _previewCamera->StartPreview(_sequence.keyFrames[_sequence.current],
                                 _sequence.keyFrames[_sequence.current + 1], _sequence.duration,
                                 [this] { OnPairFinished(); });
}

void GameCameraController::OnPairFinished() {
    // Pairs share no frame: 0 to 1, then 2 to 3. With five frames the next start would be 4, which
    // has no partner, so the sequence ends there and the fifth is not shown.
    _sequence.current += 2;
    if (_sequence.current + 1 >= _sequence.keyFrames.size()) {
        _sequence.current = 0;
        // Without looping the rig takes its camera back here. A looping sequence keeps it until
        // StopPreviewSequence or SetActiveCamera is called.
        if (!_sequence.loops) return GetActiveCamera().SetEnabled(true);
    }
    PlayPair();
}

void GameCameraController::StopPreviewSequence() {
    if (_previewCamera) _previewCamera->StopPreview();
    GetActiveCamera().SetEnabled(true);
}

void GameCameraController::StartRaceEndLookatCamera(ICar& car, Transform& target) {
    // The rig's object stays active, so its camera still serves the shot. The rig remains disabled
    // until SetActiveCamera, StopPreviewSequence or the end of a preview enables it again.
    GetActiveCamera().SetEnabled(false);
    _raceEndCamera.emplace(GetActiveCamera().GetCamera(), RaceEndShotSeconds, car, target).Start();
}

void GameCameraController::StartPhotoFinishCamera(ICar& car, Transform& target) {
    GetActiveCamera().SetEnabled(false);
    // Emplacing replaces any earlier photo finish shot with one for this car and the camera active
    // now.
    _photoFinishCamera.emplace(GetActiveCamera().GetCamera(), car, target, PhotoFinishFov).Start();
}

}  // namespace velkor
