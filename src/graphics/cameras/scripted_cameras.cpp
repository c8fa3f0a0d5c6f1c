/*
 * Drives a camera in three set pieces: a move between two key frames, shots of a finished car from
 * beside the track, and a slow sink beside the finish line. Each class holds a reference to a
 * camera owned elsewhere and changes it once per Update. StartPreview or Start must come first,
 * since it sets the pose or the key frames that Update works from. The two race cameras share
 * Beside to find their places next to the track, and do nothing in Update once their target is
 * gone.
 */
#include "graphics/cameras/scripted_cameras.h"

#include "car/car.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float RaceEndLead = 20.0f;      // m
constexpr float RaceEndAside = 8.0f;      // m
constexpr float RaceEndHeight = 5.0f;     // m
constexpr float RaceEndTurnRate = 12.0f;  // per second

constexpr float PhotoAside = -10.0f;      // m
constexpr float PhotoStartHeight = 4.0f;  // m
constexpr float PhotoEndHeight = 2.0f;    // m
constexpr float PhotoSinkRate = 0.5f;     // per second

// The sign of `aside` picks the side of the track, and `height` is added along the world's up,
// whatever the slope of the track.
Vector3 Beside(const TrackPoint& point, float aside, float height) {
    return point.point + Cross(point.direction, Vector3::Up) * aside + Vector3::Up * height;
}

}  // namespace

void PreviewCamera::StartPreview(const KeyFrame& from, const KeyFrame& to, float duration,
                                 std::function<void()> onFinish) {
    _initial = from;
    _final = to;
    _duration = duration;
    _onFinish = std::move(onFinish);
    _normalisedTime = 0.0f;
    _finished = false;
}

void PreviewCamera::Update(float deltaTime) {
    if (_finished) return;
    // A duration of zero or less counts as a whole move, so the first update lands on the end of
    // the curve and finishes.
    _normalisedTime += _duration > 0.0f ? deltaTime / _duration : 1.0f;
    const float blend = _animationCurve.Evaluate(_normalisedTime);
    _camera.fieldOfView = Lerp(_initial.fov, _final.fov, blend);
    _camera.GetTransform().SetPose(Lerp(_initial.position, _final.position, blend),
                                   Lerp(_initial.rotation, _final.rotation, blend));
    if (_normalisedTime < 1.0f) return;
    // Set before the callback runs, because the callback may call StartPreview, which clears it
    // again. Set afterwards, it would stop the new move at once.
    _finished = true;
    // Moved into a local first, so that a StartPreview from inside the callback can fill
    // `_onFinish` without destroying the function that is still running.
    if (const auto onFinish = std::move(_onFinish)) onFinish();
}

RaceEndCamera::RaceEndCamera(Camera& camera, float timeTillPositionChanges, ICar& car, Transform& target)
    : _camera(camera),
      _car(car),
      _target(target),
      _random(static_cast<std::uint64_t>(Time::FrameCount())),
      _timeTillPositionChanges(timeTillPositionChanges) {}

void RaceEndCamera::Start() {
    UpdateCameraPosition();
    _camera.isOrthographic = false;
}

void RaceEndCamera::Update(float deltaTime) {
    if (!_car || !_target) return;
    _timeInSamePosition += deltaTime;
    if (_timeInSamePosition > _timeTillPositionChanges) UpdateCameraPosition();

    Transform& eye = _camera.GetTransform();
    const Quaternion towardsCar = Quaternion::LookRotation(_target->Position() - eye.Position());
    // Turns by a share of the angle that is left: at 60 frames a second that is 12 / 60 = 0.2 of
    // it per frame. The view trails the car a little instead of being locked to it.
    eye.SetRotation(Slerp(eye.Rotation(), towardsCar, deltaTime * RaceEndTurnRate));
}

// Jumps to a new spot on a random side and faces the target at once, so that the slow turn in
// Update doesn't have to swing round from the old view.
void RaceEndCamera::UpdateCameraPosition() {
    const float aside = _random.Value() > 0.5f ? RaceEndAside : -RaceEndAside;
    _camera.GetTransform().SetPosition(
        Beside(_car->CenterTrack().GetPointAhead(RaceEndLead), aside, RaceEndHeight));
    _camera.GetTransform().LookAt(_target->Position());
    _timeInSamePosition = 0.0f;
}

PhotoFinishCamera::PhotoFinishCamera(Camera& camera, ICar& car, Transform& target, float fov)
    : _camera(camera), _car(car), _target(target) {
    camera.fieldOfView = fov;
}

void PhotoFinishCamera::Start() {
    // The first point of the track line stands for the finish line, so the list must not be empty.
    const TrackPoint& line = _car->CenterTrack().TrackLinePoints().front();
    _lookAtPoint = line.point;
    _desiredPos = Beside(line, PhotoAside, PhotoEndHeight);
    _camera.GetTransform().SetPosition(Beside(line, PhotoAside, PhotoStartHeight));
    _camera.GetTransform().LookAt(_lookAtPoint);
}

void PhotoFinishCamera::Update(float deltaTime) {
    if (!_target) return;
    Transform& eye = _camera.GetTransform();
    _delay -= deltaTime;
    // Each frame covers a share of the height that is left, so the sinking slows down as it nears
    // 2 m. A step of 0.1 s covers 0.05 of it: from 4 m to 3.9 m.
    if (_delay <= 0.0f) eye.SetPosition(Lerp(eye.Position(), _desiredPos, deltaTime * PhotoSinkRate));
    // Aimed again each frame, since the angle to the fixed point changes as the camera sinks.
    eye.LookAt(_lookAtPoint);
}

}  // namespace velkor
