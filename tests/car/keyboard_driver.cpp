/*
 * Plays a car through the arcade input handler as a keyboard player would. Each Drive call chooses
 * or repeats a key, takes the delayed one from the queue, moves a virtual wheel with it and hands
 * the shaped result to the handler with full throttle. Drive must run once per fixed step, since
 * both the delay and the wheel's speed are counted in steps.
 */
#include "tests/car/keyboard_driver.h"

#include "car/assists/assist_preferences.h"
#include "car/car.h"
#include "car/input/car_input_handler.h"
#include "car/input/car_input_handler_factory.h"
#include "data/input/assist_config.h"
#include "engine/scene/time.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float GazeTime = 0.8f;       // s down the road
constexpr float Anticipation = 0.35f;  // s of the car's present turn that the player allows for
constexpr float Tolerance = 3.0f;      // degrees off course that are not worth a key
constexpr int StepsPerDecision = 4;

}  // namespace

// The queue starts with reactionSteps idle keys. Drive pushes one and pops one, so its length
// stays the same and a choice is pressed that many calls later.
KeyboardDriver::KeyboardDriver(ICar& car, const AssistConfig& assists, InputLeftRightCalibrationData ramp,
                               int reactionSteps)
    : _car(car),
      _handler(*ArcadeCarInputHandlerFactory().AddInputHandler(car)),
      _ramp(std::move(ramp)),
      _keys(reactionSteps, 0) {
    _handler.UpdateAssists(assists, NullAssistPreferences());
    _handler.enabled = true;
}

void KeyboardDriver::Drive() {
    _keys.push_back(_car.InputTick() % StepsPerDecision == 0 ? ChooseKey(_car) : _keys.back());
    const int key = _keys.front();
    _keys.pop_front();

    _wheel = key != 0 ? _wheel + key * Time::FixedStep / _ramp.singleInputMaxTime
                      : MoveTowards(_wheel, 0.0f, Time::FixedStep / _ramp.noInputMaxTime);
    // The window is in degrees and the wheel is a fraction of full lock. Clamping the stored wheel
    // keeps it from winding up beyond the window, so a reversed key acts at once.
    const SteeringWindow window = _handler.SteeringLimits();
    const float fullLock = _car.BaseCarInfo().maxSteerAngle;
    _wheel = Clamp(_wheel, window.min / fullLock, window.max / fullLock);
    _handler.SetInputDirection(_ramp.GetCurve().Evaluate(_wheel), 1.0f);
}

int KeyboardDriver::ChooseKey(ICar& car) {
    const Vector3 aim = car.IdealTrack().GetPointAhead(6.0f + car.Velocity().Length() * GazeTime).point;
    // The turn already under way is subtracted to prevent oversteering: 10 degrees off course
    // while turning towards the aim at 25 degrees a second leaves 10 - 8.75 = 1.25, which is
    // within tolerance, so no key.
    const float offCourse = SignedAngle((aim - car.Rb().position).Xz(), car.Body().Forward().Xz()) -
                            car.Rb().angularVelocity.y * RadToDeg * Anticipation;
    return std::abs(offCourse) < Tolerance ? 0 : static_cast<int>(Sign(offCourse));
}

}  // namespace velkor
