/*
 * Turns held keys into a steering value that moves gradually and a throttle that switches at once,
 * then offers both as a user input.
 */
#include "car/input/digital_input_controller.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float FullLockDegrees = 25.0f;

}  // namespace

UserInput DigitalInputController::GetUserInput() const {
    return {.thrust = Clamp01(_direction.y),
            .steeringAngle = _direction.x * FullLockDegrees,
            .brakeIntensity = Clamp01(-_direction.y)};
}

void DigitalInputController::HandleSteering(bool left, bool right, float sensitivity, float deltaTime) {
    const float goal = static_cast<float>(right - left);
    // Both keys cancel out to a goal of 0, as neither does, but return to the centre at their own
    // rate.
    const float seconds = left != right ? _times.singleInput : left ? _times.bothInput : _times.noInput;
    // With one key, 1 s, a sensitivity of 1 and 0.02 s per call, this moves 0.02 a call: 50 calls
    // from centre to lock.
    _inputTime = MoveTowards(_inputTime, goal, deltaTime / (seconds * sensitivity));
    _direction.x = _inputTimeToInputValue.Evaluate(_inputTime);
}

void DigitalInputController::HandleKeys(const DrivingKeys& keys, float deltaTime) {
    const Input& input = Service<Input>();
    HandleThrottle(input.IsHeld(keys.down), input.IsHeld(keys.up));
    HandleSteering(input.IsHeld(keys.left), input.IsHeld(keys.right), 1.0f, deltaTime);
}

}  // namespace velkor
