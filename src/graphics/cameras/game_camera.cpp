/*
 * Watches the car from above at a fixed angle. Each late update picks a focus ahead of the car,
 * backs away from it along the view direction by a distance that grows with speed, and eases the
 * camera there. Setup supplies the car, the target and the curve that shapes both lead and
 * distance, and without a car and target the update does nothing. The distances come from the
 * preferences in OnStart.
 */
#include "graphics/cameras/game_camera.h"

#include "car/car.h"
#include "data/tuning/config_data.h"
#include "engine/io/preferences.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "foundation/module_data.h"
#include "graphics/cameras/race_camera_data.h"

namespace velkor {
namespace {

constexpr float FieldOfView = 40.0f;              // degrees
constexpr float Pitch = 45.0f;                    // degrees
constexpr float FollowRate = 3.0f;                // per second
constexpr float MaxSpeedForCameraOffset = 55.0f;  // m/s
constexpr float LandscapeDistanceFactor = 0.5625f;

/// Written back, so that a developer finds the value among the preferences.
float LoadTuning(const ConfigData& tuning) {
    Preferences& preferences = Service<Preferences>();
    const float value = preferences.GetFloat(tuning.SavedId(), tuning.defaultValue);
    preferences.SetFloat(tuning.SavedId(), value);
    return value;
}

}  // namespace

void GameCamera::Setup(ICar& car, Transform& target, const CameraConfig::Config&) {
    _car = car;
    _target = target;
    // Taken once, then added as a constant lift to each eased position.
    _yOffset = target.Position().y;
    _speedOffsetCurve = ModuleData::Load<RaceCameraData>().speedOffsetCurve;
}

// An unknown orientation keeps the last factor. In landscape the default distances of 55 and 115 m
// shrink to about 31 and 65 m.
void GameCamera::UpdateOrientation(DeviceOrientation orientation) {
    using enum DeviceOrientation;
    if (orientation == Portrait || orientation == PortraitUpsideDown) _orientationDistanceFactor = 1.0f;
    if (orientation == LandscapeLeft || orientation == LandscapeRight)
        _orientationDistanceFactor = LandscapeDistanceFactor;
}

void GameCamera::OnStart() {
    _initialDistance = LoadTuning({.savedId = "CameraMinDistance", .defaultValue = 55.0f});
    _maxDistance = LoadTuning({.savedId = "CameraMaxDistance", .defaultValue = 115.0f});
    _carSpeed2DFactor = LoadTuning({.savedId = "CameraLead", .defaultValue = 0.5f});
}

void GameCamera::OnLateUpdate() {
    if (!_target || !_car) return;
    Transform& transform = GetTransform();
    GetCamera().fieldOfView = FieldOfView;
    // Set before the forward direction is read below, for the heading and for backing away.
    transform.SetEulerAngles({Pitch, 0.0f, 0.0f});

    const Vector3 velocity = _car->Velocity().WithY(0.0f);
    const float speed = velocity.Length();
    const float range = (_maxDistance - _initialDistance) * _orientationDistanceFactor;
    // After the race the lead no longer depends on the car's motion: it points up the picture and
    // takes the curve's value at 1.
    const Vector3 heading = _raceOver ? transform.Forward().WithY(0.0f) : velocity;
    const float leadShare =
        _speedOffsetCurve.Evaluate(_raceOver ? 1.0f : speed / _car->BaseCarInfo().topSpeed);
    // With the default tuning in portrait, a curve value of 1 puts the focus 60 * 0.5 = 30 m
    // ahead.
    const Vector3 focus =
        _target->Position() + heading.Normalized() * (leadShare * range * _carSpeed2DFactor);
    // Measured against a fixed speed, not the car's top speed, so two cars at the same speed are
    // seen from equally far.
    const float back = _initialDistance * _orientationDistanceFactor +
                       _speedOffsetCurve.Evaluate(speed / MaxSpeedForCameraOffset) * range;

    // The eased position is kept apart from the transform's, or the lift added below would pile up
    // frame after frame.
    _calculatedPos = Lerp(_calculatedPos, focus - transform.Forward() * back, FollowRate * Time::Delta());
    transform.SetPosition(_calculatedPos + Vector3::Up * _yOffset);
    SetCarCameraDistance(transform.InverseTransformPoint(_target->Position()).z);
}

}  // namespace velkor
