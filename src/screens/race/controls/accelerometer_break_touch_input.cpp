/*
 * Turns the device's tilt into steering and a finger in the brake area into braking, afresh on
 * each update, and rocks a picture of the device as a hint.
 */
#include "screens/race/controls/accelerometer_break_touch_input.h"

#include "engine/canvas/ui_motions.h"
#include "engine/scene/world.h"

namespace velkor {

namespace {
constexpr float LeastSteering = 0.05f;  // that counts as the player's doing
constexpr float RockDegrees = 25.0f;
}  // namespace

void AccelerometerBreakTouchInput::ShowControlTips(float tipDuration, bool curveLeft, bool curveRight) {
    explanationTip->Show(tipDuration);
    const bool bothWays = curveLeft == curveRight;
    _rocking.Kill();
    // Both ways, or neither, swings between 25 and -25 degrees; a single way swings from level to
    // that side and back.
    tipDevice->SetRotation(bothWays ? RockDegrees : 0.0f);
    _rocking = RotateTo(*tipDevice, curveLeft && !bothWays ? RockDegrees : -RockDegrees, 0.6f)
                   .SetEase(Ease::InOutSine)
                   .SetLoops(Tween::Forever, LoopType::Yoyo)
                   .SetUnscaled();
}

void AccelerometerBreakTouchInput::OnUpdate() {
    SetBraking(touchDrag->HasFingerIn(*brakeArea));
    const float tilt = Service<Input>().Tilt().x;
    // The curve takes only the size of the tilt, so the sign is put back afterwards.
    _direction.x = Sign(tilt) * accelToSteerCurve.Evaluate(std::abs(tilt) * _sensitivity);
    isDragging = std::abs(_direction.x) > LeastSteering;
}

}  // namespace velkor
