#pragma once

#include "car/state/user_input.h"
#include "engine/input/key.h"
#include "engine/math/curve.h"

namespace velkor {

/// The four keys that drive one car.
struct DrivingKeys {
    Key left = Key::A;
    Key down = Key::S;
    Key right = Key::D;
    Key up = Key::W;
};

/// Turns held keys into a smoothed steering value and a throttle value, for the development scenes.
class DigitalInputController {
public:
    /// Seconds between the centre and full lock.
    struct Times {
        float singleInput = 1.0f;  ///< outwards, with one key held
        float bothInput = 1.5f;    ///< back, with both
        float noInput = 0.6f;      ///< back, with neither
    };

    explicit DigitalInputController(Times times,
                                    Curve inputTimeToInputValue = Curve::Linear(-1.0f, -1.0f, 1.0f, 1.0f))
        : _times(times), _inputTimeToInputValue(std::move(inputTimeToInputValue)) {}

    /// x steers from -1 (left) to 1 (right); y is 1 for the throttle and -1 for the brake.
    Vector2 Direction() const { return _direction; }
    UserInput GetUserInput() const;

    void HandleThrottle(bool down, bool up) { _direction.y = up ? 1.0f : down ? -1.0f : 0.0f; }
    /// A higher sensitivity stretches the times.
    void HandleSteering(bool left, bool right, float sensitivity, float deltaTime);
    /// Both of the above, from the keyboard.
    void HandleKeys(const DrivingKeys& keys, float deltaTime);

private:
    Times _times;
    Curve _inputTimeToInputValue;
    float _inputTime = 0.0f;  ///< -1 to 1
    Vector2 _direction;
};

}  // namespace velkor
