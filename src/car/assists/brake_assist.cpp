/*
 * Overrides the pedal when the car is faster than the curve's target speed, and otherwise limits
 * the throttle.
 */
#include "car/assists/brake_assist.h"

#include "car/assists/curve_speed.h"
#include "car/car.h"

namespace velkor {

void BrakeAssist::OnCreate() {
    _car = &ICar::On(Owner());
}

float BrakeAssist::Apply(float input, bool lastLap) const {
    const float target = CurveTargetSpeed(*_car, _data, 0.0f, lastLap);
    // The lower value wins, so a player who brakes harder than the assist keeps that.
    if (Square(target) < _car->Velocity().LengthSquared()) return std::min(-_data.autoBrakeIntensity, input);
    // The player's braking passes through; any other input becomes a throttle in proportion to the
    // target, 0.5 for half the top speed.
    return input < 0.0f ? input : target / _car->CurrentCarInfo().topSpeed;
}

}  // namespace velkor
