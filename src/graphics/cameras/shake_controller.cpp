/*
 * Works out a whole shake in advance as evenly spaced offsets, then plays it back by blending
 * between neighbours. SetShake fills the samples and starts the timer; UpdateShake counts it down
 * and returns the offsets for that moment, or empty ones when no shake is running. The caller
 * applies them to the camera.
 */
#include "graphics/cameras/shake_controller.h"

namespace velkor {
namespace {

constexpr float SampleSeconds = 0.05f;
constexpr std::size_t UsualSampleCount = 60;

}  // namespace

ShakeController::ShakeController() {
    _samples.reserve(UsualSampleCount);
}

void ShakeController::SetShake(const ShakeParams& params, std::optional<Vector3> direction) {
    _duration = _timer = params.duration;
    _samples.clear();
    // Rounded up, so the samples are at most 0.05 s apart: 0.12 s gives 3 intervals and 4 samples,
    // 0.04 s apart. A track that isn't empty therefore has at least two samples and a positive
    // duration, which UpdateShake relies on.
    const int intervals = CeilToInt(params.duration / SampleSeconds);
    if (intervals <= 0) return;

    for (int index = 0; index <= intervals; ++index) {
        const float time = static_cast<float>(index) / static_cast<float>(intervals);
        const Vector3 random{InUnitSphere().x, InUnitSphere().y, InUnitSphere().z};
        _samples.push_back(
            {Scale(params.axis, random) * (_shakeStrengthCurve.Evaluate(time) * params.force),
             direction.value_or(Vector3::Zero) * (2.0f * _directionCurve.Evaluate(time) * params.force)});
    }
}

ShakeController::Offsets ShakeController::UpdateShake(float deltaTime) {
    _timer -= deltaTime;
    if (_timer <= 0.0f || _samples.empty()) return {};

    const int intervals = static_cast<int>(_samples.size()) - 1;
    const float place = (_duration - _timer) / _duration * static_cast<float>(intervals);
    // Stops one short of the last sample, so that `index + 1` exists. With 0.06 s of 0.12 s gone,
    // `place` is 1.5: halfway between samples 1 and 2.
    const int index = Clamp(FloorToInt(place), 0, intervals - 1);
    const float blend = place - static_cast<float>(index);
    const Offsets &from = _samples[index], &to = _samples[index + 1];
    return {Lerp(from.lookAt, to.lookAt, blend), Lerp(from.position, to.position, blend)};
}

// Draws points from the cube around the sphere until one falls inside, which spreads them evenly
// through the sphere.
Vector3 ShakeController::InUnitSphere() {
    while (true) {
        const Vector3 point{_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f),
                            _random.Range(-1.0f, 1.0f)};
        if (point.LengthSquared() <= 1.0f) return point;
    }
}

}  // namespace velkor
