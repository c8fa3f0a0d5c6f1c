/*
 * Holds a bot back for its start delay, then lets the derived class decide, and scales the
 * decision by the tuning before the car gets it.
 */
#include "race/bots/bot_handler.h"

#include "car/car.h"
#include "engine/scene/time.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float SecondsPerDelay = 0.3f;

}  // namespace

void ABotHandler::SetBehaviourConfig(std::shared_ptr<const BotBehaviourConfig> config) {
    _behaviourConfig = std::move(config);
    _currentMaxThrust = _behaviourConfig->MaxThrust();
}

void ABotHandler::OnFixedStep() {
    if (!enabled || !_behaviourConfig) return;
    if (_delayTimer < delay * SecondsPerDelay) {
        _delayTimer += Time::FixedStep;
    } else {
        Decide();
    }
}

void ABotHandler::SetCarInput() {
    Car().SetInput(controls.thrust, controls.steeringAngle, controls.brakeIntensity);
}

void ABotHandler::UpdateLocalPlayerPoint(float botProgression, float localPlayerProgression) {
    if (!_behaviourConfig) return;
    // Progress is in laps: being 0.05 laps ahead on a 400 m track is a lead of 20 m.
    UpdateMaxThrust((botProgression - localPlayerProgression) * Car().CenterTrack().TrackLength(),
                    botProgression);
}

void ABotHandler::UpdateMaxThrust(float targetDist, float raceProgression) {
    _currentMaxThrust =
        _behaviourConfig->MaxThrustAt(targetDist, raceProgression).value_or(_currentMaxThrust);
}

void ABotHandler::FinishStep() {
    // Scaled in place, so thrust and brake must be set afresh before the next call.
    controls.thrust *= _currentMaxThrust;
    controls.brakeIntensity *= _behaviourConfig->MaxBreak();
    SetCarInput();
    // Pulls are added up within a step, so the next one must start from zero.
    controls.targetDirection = {};
}

}  // namespace velkor
