/*
 * Derives a gear and an engine speed from the road speed alone. Init divides the car's top speed
 * into one band per gear; each update then picks the gear for the speed, and the rpm from the
 * place within its band. A shift starts a glide, which stands in for that rpm until it runs out or
 * meets it. Init must come before the first update that has a car, and at least one gear is
 * needed.
 */
#include "graphics/car/car_engine_simulation.h"

#include <algorithm>
#include <utility>

#include "car/car.h"
#include "engine/scene/time.h"

namespace velkor {
namespace {

/// Each gear's band of speeds is this much of the one below.
constexpr float BandRatio = 0.8f;

int BlendRpm(int from, int to, float t) {
    return ToInt(Lerp(static_cast<float>(from), static_cast<float>(to), t));
}

}  // namespace

void CarEngineSimulation::Init(ICar& car) {
    _car = car;
    _glide.reset();
    _maxSpeedPerGear.clear();
    const float gears = static_cast<float>(_rpmLimitsPerGear.size());
    // The first band of a geometric series whose sum is the top speed. With two gears and a top
    // speed of 90 m/s it is 90 * 0.2 / 0.36 = 50, the next is 40, and the gears end at 50 and 90.
    float band = car.BaseCarInfo().topSpeed * (1.0f - BandRatio) / (1.0f - std::pow(BandRatio, gears));
    for (float top = 0.0f; _maxSpeedPerGear.size() < _rpmLimitsPerGear.size(); band *= BandRatio)
        _maxSpeedPerGear.push_back(top += band);
}

void CarEngineSimulation::OnUpdate() {
    if (!_car) return;
    const float speed = _car->Velocity().Length();
    // Goes first, since RpmFor reads the current gear and a shift must start its glide from the
    // rpm of the frame before.
    SetCurrentGear(GearFor(speed));
    _rpm = _glide ? Glide(RpmFor(speed)) : RpmFor(speed);
}

int CarEngineSimulation::GearFor(float speed) const {
    // The last gear is left out of the search, so a car beyond its top speed stays in it. A speed
    // right at the end of a band still belongs to the lower gear.
    const auto band = std::lower_bound(_maxSpeedPerGear.begin(), _maxSpeedPerGear.end() - 1, speed);
    return static_cast<int>(band - _maxSpeedPerGear.begin()) + 1;
}

int CarEngineSimulation::RpmFor(float speed) const {
    const int index = _currentGear - 1;
    const float place =
        InverseLerp(index > 0 ? _maxSpeedPerGear[index - 1] : 0.0f, _maxSpeedPerGear[index], speed);
    return BlendRpm(_rpmLimitsPerGear[index].minRpm, _rpmLimitsPerGear[index].maxRpm,
                    rpmIncreaseRate.Evaluate(place));
}

bool CarEngineSimulation::IsThrusting() const {
    return _car->CurrentState().thrust > 0.0f;
}

void CarEngineSimulation::SetCurrentGear(int gear) {
    const int previous = std::exchange(_currentGear, gear);
    if (previous == gear || previous == 0) return;
    const GearRpmLimits& limits = _rpmLimitsPerGear[gear - 1];
    if (gear > previous) {
        _glide = RPMTransitionState{_rpm, limits.minRpm, IsThrusting(), shiftGearUpSpeed};
        ShiftGearUp();
    } else {
        _glide = RPMTransitionState{_rpm, limits.maxRpm, IsThrusting(), shiftGearDownSpeed};
        ShiftGearDown();
    }
}

// Returns the rpm for this frame and settles how the next one goes on. `target` is the rpm that
// the road speed asks for in the new gear.
int CarEngineSimulation::Glide(int target) {
    RPMTransitionState& glide = *_glide;
    if (glide.elapsedTime >= glide.duration || glide.forceExitRpm)
        return std::exchange(_glide, std::nullopt)->final;

    const int rpm = BlendRpm(glide.initial, glide.final, glide.elapsedTime / glide.duration);
    glide.elapsedTime += Time::Delta();
    if (glide.forceExit) {
        glide.final = target;
        return rpm;
    }

    // `_rpm` is still the value of the last frame. A falling glide has crossed the target once it
    // is below it, a rising one once it is above.
    glide.forceExitRpm = glide.initial > glide.final ? _rpm < target : _rpm > target;
    glide.forceExit = glide.forceExitRpm || IsThrusting() != glide.isThrusting;
    if (!glide.forceExitRpm && (glide.forceExit || glide.elapsedTime >= glide.duration)) {
        // When the throttle changes or time runs out, the glide aims at the road speed's rpm from
        // where it is, in the time that is left. A change 0.1 s into a glide of 0.4 s leaves 0.3
        // s; with none left, the next call ends the glide on this target.
        glide.initial = _rpm;
        glide.final = target;
        glide.duration -= std::exchange(glide.elapsedTime, 0.0f);
    }
    return rpm;
}

}  // namespace velkor
