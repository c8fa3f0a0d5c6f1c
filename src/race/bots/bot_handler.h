#pragma once

#include <memory>

#include "car/input/car_input_handler.h"
#include "race/bots/bot_behaviour_config.h"

namespace velkor {

/// What a bot has decided so far in this step.
struct BotControls {
    float thrust = 0.0f;          ///< -1 (reverse) to 1
    float brakeIntensity = 0.0f;  ///< 0 to 1
    float steeringAngle = 0.0f;   ///< degrees to the right; the car clamps it
    Vector2 targetDirection;      ///< in the ground plane: the sum of this step's pulls and pushes
};

/// What both kinds of bot share: the wait at the start, the tuning, and the handing over of their input.
class ABotHandler : public ACarInputHandler {
public:
    using ACarInputHandler::Car;

    const BotBehaviourConfig& BehaviourConfig() const { return *_behaviourConfig; }
    float CurrentMaxThrust() const { return _currentMaxThrust; }

    void SetCarInput() final;
    void UpdateLocalPlayerPoint(float botProgression, float localPlayerProgression) final;
    /// `targetDist` m ahead of the local player, at a race progress in laps.
    void UpdateMaxThrust(float targetDist, float raceProgression);
    /// Scales the controls by the tuning and hands them to the car.
    void FinishStep();

    BotControls controls;

protected:
    void SetBehaviourConfig(std::shared_ptr<const BotBehaviourConfig> config);

private:
    void OnFixedStep() final;
    virtual void Decide() = 0;

    std::shared_ptr<const BotBehaviourConfig> _behaviourConfig;
    float _currentMaxThrust = 0.0f;
    float _delayTimer = 0.0f;  ///< s waited while enabled
};

}  // namespace velkor
