#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace velkor {

class AssistConfig;
class IAssistPreferences;
class IBrakeHintDisplay;
class ICar;
struct RaceCarState;
struct SteeringWindow;

/// Decides the input of the car on its own object once per fixed step, before the race steps the cars.
class ACarInputHandler : public Component {
public:
    /// x steers from -1 (left) to 1 (right); y is 1 for full throttle and -1 for full brake.
    const Vector2& CurrentInput() const { return _inputDirection; }
    void SetInputDirection(float x, float y) { _inputDirection = {x, y}; }

    /// Hands the handler's present values to the car.
    virtual void SetCarInput() = 0;

    virtual void UpdateLocalPlayerPoint(float /*botProgression*/, float /*localPlayerProgression*/) {}
    virtual void SetNumberOfLaps(int /*laps*/) {}
    virtual void SetRaceCarState(std::shared_ptr<const RaceCarState> /*state*/) {}
    virtual void SetIHudInputController(std::shared_ptr<IBrakeHintDisplay> /*hud*/) {}
    virtual void UpdateAssists(const AssistConfig& /*config*/, const IAssistPreferences& /*preferences*/) {}
    /// The angles, in degrees, that the handler's steering assist leaves open now; full lock without one.
    virtual SteeringWindow SteeringLimits() const;

    RunOrder Order() const override { return RunOrder::Input; }

    bool enabled = false;  ///< the handler drives only while set; the race sets it at the start
    int delay = 0;         ///< place in the order in which bots pull away
    bool CanSteer() const { return _canSteer; }
    void SetCanSteer(bool can) { _canSteer = can; }
    bool CanBreak() const { return _canBreak; }
    void SetCanBreak(bool can) { _canBreak = can; }
    bool CanReverse() const { return _canReverse; }
    void SetCanReverse(bool can) { _canReverse = can; }

protected:
    /// Finds the car. An override calls this first.
    void OnCreate() override;
    ICar& Car() const { return *_car; }

private:
    ICar* _car = nullptr;
    Vector2 _inputDirection;
    bool _canSteer = true;
    bool _canBreak = true;
    bool _canReverse = false;
};

}  // namespace velkor
