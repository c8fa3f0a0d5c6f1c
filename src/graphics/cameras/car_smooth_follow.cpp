/*
 * Moves the chase camera once per late update, in one of two ways. While looking back is on, the
 * pose is set outright from the car. Otherwise Follow damps yaw, height and distance, starting
 * from what the last frame left in the transform and in _usedDistance, and Snap jumps straight to
 * the goal when there is no useful last frame. Both go through PlaceAt, which moves the camera and
 * returns the point it must then be turned to.
 */
#include "graphics/cameras/car_smooth_follow.h"

#include <utility>

#include "car/car.h"
#include "car/input/car_input_handler.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float LookBackFov = 60.0f;       // degrees
constexpr float LookBackDistance = 5.0f;   // m
constexpr float LookBackHeight = 2.0f;     // m
constexpr float FullBobAngle = -25.0f;     // degrees
constexpr float NitroFovIncrease = 10.0f;  // degrees
constexpr float NitroRampSeconds = 1.0f;
constexpr float NitroFovRestoreMultiplier = 1.5f;

}  // namespace

void CarSmoothFollow::Setup(ICar& car, Transform& target, const CameraConfig::Config& config) {
    _car = car;
    _target = target;
    _ahead = target.Position();
    _lookBackEnable = false;
    // The preset must be in before Snap, which reads its distance, height and field of view.
    ConfigUpdated(config);
    if (IsLive()) Snap();
}

void CarSmoothFollow::Shake(const ShakeParams& shake, std::optional<Vector3> hitPoint) {
    const Vector3 towardsHit = hitPoint && _target ? *hitPoint - _target->Position() : Vector3::Zero;
    // The height is dropped after normalizing, so a steep hit pushes less: an offset of (3, 4, 0)
    // becomes (0.6, 0, 0).
    _shakeController.SetShake(shake, towardsHit.Normalized().WithY(0.0f));
}

void CarSmoothFollow::OnEnable() {
    if (!HasTarget()) return;
    _lookBackEnable = false;
    Snap();
}

void CarSmoothFollow::OnLateUpdate() {
    if (!HasTarget()) return;
    // Stores this frame's flag and yields the last one, so the snap comes just once, on the first
    // frame after looking back. Without it the camera would swing round from in front of the car.
    const bool lookedBack = std::exchange(_lookedBack, _lookBackEnable);
    if (_lookBackEnable) return ShowLookBack();
    if (lookedBack) Snap();
    Follow(Time::Delta());
}

void CarSmoothFollow::ShowLookBack() {
    GetTransform().SetPose(
        _target->Position() + Vector3::Up * LookBackHeight + _target->Forward() * LookBackDistance,
        Quaternion::LookRotation(-_target->Forward(), _target->Up()));
    GetCamera().fieldOfView = LookBackFov;
}

void CarSmoothFollow::Snap() {
    _ahead = _target->Position();
    // PlaceAt uses this distance, so it has to be set first.
    _usedDistance = WantedDistance();
    GetTransform().LookAt(
        PlaceAt(_target->EulerAngles().y, _target->Position().y + _config.height + extraHeight));
    GetCamera().fieldOfView = Lerp(_config.minFOV, _config.maxFOV, SpeedFraction());
}

void CarSmoothFollow::Follow(float deltaTime) {
    Transform& transform = GetTransform();
    const float yaw = SmoothDampAngle(transform.EulerAngles().y, _target->EulerAngles().y, _yawVelocity,
                                      _config.rotationSnapTime, deltaTime);
    // Closes a share of the gap: at 2 per second and a frame of 0.02 s, 4% of it.
    const float height = Lerp(transform.Position().y, _target->Position().y + _config.height + extraHeight,
                              heightDamping * deltaTime);
    _usedDistance =
        SmoothDamp(_usedDistance, WantedDistance(), _distanceVelocity, distanceSnapTime, deltaTime);
    const Vector3 lookAt = PlaceAt(yaw, height);

    const ShakeController::Offsets shake = _shakeController.UpdateShake(deltaTime);
    transform.LookAt(lookAt + shake.lookAt);
    // Added after LookAt, so this part shifts the camera without changing its aim.
    transform.SetPosition(transform.Position() + shake.position);
    // LookAt sets the whole rotation, so the roll has to follow it.
    if (_bobEnabled) Bob();

    GetCamera().fieldOfView = Lerp(_config.minFOV, _config.maxFOV, _fovSpeedCurve.Evaluate(SpeedFraction())) +
                              AdvanceNitroBoost(deltaTime);
    SetCarCameraDistance(transform.InverseTransformPoint(_target->Position()).z);
}

Vector3 CarSmoothFollow::PlaceAt(float yaw, float height) {
    const Vector3 velocity = _car->Velocity();
    // Near standstill the velocity gives no steady direction, so the car's own forward counts
    // more: at 0.25 m/s the blend lies a quarter of the way towards the velocity.
    const Vector3 followed =
        _target->Position() +
        Lerp(_target->Forward(), velocity.Normalized(), velocity.Length()) * topDownOffset;
    GetTransform().SetPosition(followed.WithY(height) +
                               Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::Back * _usedDistance);

    const Vector3 lookAt = followed + Vector3::Up * _config.lookAtHeight;
    if (!lookAhead || !_car->HasTrack()) return lookAt;
    // Half the offset from the car to this trailing point shifts the aim: 8 m ahead moves it by 4
    // m.
    _ahead = Lerp(_ahead, _car->CenterTrack().GetPointAhead(distanceTrackAhead).point, distanceSnapTime);
    return lookAt + (_ahead - _target->Position()) * 0.5f;
}

float CarSmoothFollow::WantedDistance() const {
    // The speed ratio counts as metres, so a car at half its top speed is followed from 0.5 m
    // further back.
    return _config.distance + extraDistance + _car->Speed() / _car->BaseCarInfo().topSpeed;
}

float CarSmoothFollow::SpeedFraction() const {
    return _car->Velocity().Length() / _car->BaseCarInfo().topSpeed;
}

void CarSmoothFollow::Bob() {
    const auto* input = _car->Owner().GetComponent<ACarInputHandler>();
    // With no input handler the roll eases back to level. Full steering of 1 aims at -25 degrees,
    // and the first frame from level reaches -0.75 at the default share of 0.03.
    _bobAngle = Lerp(_bobAngle, input ? input->CurrentInput().x * FullBobAngle : 0.0f, distanceSnapTime);
    GetTransform().SetEulerAngles(GetTransform().EulerAngles().WithZ(_bobAngle));
}

float CarSmoothFollow::AdvanceNitroBoost(float deltaTime) {
    // The boost takes 1 s to build up and, at 1.5 times the pace, about 0.67 s to fade.
    const float change = _usingNitro ? deltaTime : -deltaTime * NitroFovRestoreMultiplier;
    _timeInNitro = Clamp(_timeInNitro + change, 0.0f, NitroRampSeconds);
    return _nitroFovIncreaseOverTime.Evaluate(_timeInNitro / NitroRampSeconds) * NitroFovIncrease;
}

}  // namespace velkor
