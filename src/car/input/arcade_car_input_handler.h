/*
 * Declares the handler that stands between the player's input and the car. It holds the assists'
 * switches and the last computed pedals and steering, so that SetCarInput can hand the same values
 * over again without working them out. Two assists are plain members, and three are components
 * reached through pointers.
 */
#pragma once

#include <memory>

#include "car/assists/steering_assist.h"
#include "car/assists/track_assist.h"
#include "car/input/car_input_handler.h"

namespace velkor {

// A scoped enum has a fixed underlying type, so it can be declared here and passed by value
// without its enumerators.
enum class Assist;
class BrakeArrowsAssist;
class BrakeAssist;
class HUDBrakeAssist;

/// Turns the player's input direction into the car's input, through the assists that the player has chosen.
class ArcadeCarInputHandler final : public ACarInputHandler {
public:
    void SetCarInput() override;
    void SetNumberOfLaps(int laps) override { _numberOfLaps = laps; }
    void SetRaceCarState(std::shared_ptr<const RaceCarState> state) override {
        _raceCarState = std::move(state);
    }
    void SetIHudInputController(std::shared_ptr<IBrakeHintDisplay> hud) override;
    void UpdateAssists(const AssistConfig& config, const IAssistPreferences& preferences) override;
    SteeringWindow SteeringLimits() const override { return _steeringAssist.Limits(Car()); }

    bool LastLap() const;
    /// Whether the player has chosen a level above off for that assist.
    static bool GetAssistEnabled(Assist assist, const AssistConfig& config,
                                 const IAssistPreferences& preferences);

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnUpdate() override;

    float AssistedSteeringAngle();

    float _thrust = 0.0f;
    float _steeringAngle = 0.0f;
    float _breakIntensity = 0.0f;

    // Set by UpdateAssists; until that has run, these four assists stay off.
    bool _trackAssistEnable = false;
    bool _autoBrakeEnable = false;
    bool _hudWarnBrakeEnable = false;
    bool _brakeArrowsEnable = false;
    SteeringAssist _steeringAssist;
    TrackAssist _trackAssist;
    // These three stay null until OnCreate adds the components, so UpdateAssists and the HUD
    // setter must not run before it.
    BrakeAssist* _brakeAssist = nullptr;
    BrakeArrowsAssist* _brakeArrowsAssist = nullptr;
    HUDBrakeAssist* _hudBrakeAssist = nullptr;

    std::shared_ptr<const RaceCarState> _raceCarState;
    int _numberOfLaps = 0;
};

}  // namespace velkor
