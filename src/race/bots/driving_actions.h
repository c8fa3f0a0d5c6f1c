#pragma once

#include <span>

#include "engine/math/vector.h"
#include "race/bots/bot_ai_action.h"
#include "race/bots/bot_senses.h"

namespace velkor {

class ABotHandler;
class StateMachineBotHandler;
struct CarInfo;

/// An action that works on a bot's controls.
class ADrivingAction : public IBotAIAction {
public:
    explicit ADrivingAction(ABotHandler& bot) : _bot(bot) {}

protected:
    ABotHandler& _bot;
};

/// Sets the pedals as the players' automatic brake would.
class BrakeAssistAction final : public IBotAIAction {
public:
    explicit BrakeAssistAction(StateMachineBotHandler& bot) : _bot(bot) {}
    void Run() override;

private:
    StateMachineBotHandler& _bot;
};

/// Sets the pedals by the bot's own judgement of the centre line's curves: flat out, or full brake.
class IdealSpeedAction final : public ADrivingAction {
public:
    using ADrivingAction::ADrivingAction;
    void Run() override;

    /// m/s
    static float IdealSpeed(const CarInfo& car, float radius);

private:
    float TargetSpeed();

    float _desiredSpeed = 0.0f;  ///< for the curve last approached; 0 before the first
};

/// Pulls towards the centre line, farther ahead the faster the car goes.
class CalculateCoherenceDirAction final : public ADrivingAction {
public:
    using ADrivingAction::ADrivingAction;
    void Run() override;

private:
    Vector2 GetCoherenceDir() const;
};

/// Pushes sideways from the cars ahead, and brakes for one that is close.
class CalculateCollisionAvoidDirAction final : public ADrivingAction {
public:
    CalculateCollisionAvoidDirAction(ABotHandler& bot, float avoidForceConstant);
    void Run() override;

private:
    /// The sum of the pushes away from each car.
    Vector3 GetAvoidCollisionDir(std::span<const Vector3> others) const;
    /// Away from the car at that position, with the inverse square of the distance; none from a car that is
    /// exactly here.
    Vector3 GetAvoidForce(Vector3 other) const;

    float _avoidForceConstant;
    const RaceCars& _cars;          ///< the world's, which outlives its bots
    BotSenses::CarBuffer _friends;  ///< kept, so that a step does not clear a fresh one
};

/// Pulls back from the edge of the road.
class CalculateWallsAvoidDirAction final : public ADrivingAction {
public:
    using ADrivingAction::ADrivingAction;
    void Run() override;
};

/// Turns the sum of the pulls and pushes into a steering angle.
class CalculateSteeringAngle final : public ADrivingAction {
public:
    using ADrivingAction::ADrivingAction;
    void Run() override;
};

/// Backs away from a wall that has stopped the car.
class DecideReverseAction final : public ADrivingAction {
public:
    using ADrivingAction::ADrivingAction;
    void Run() override;
};

/// Hands the controls to the car.
class FinishAction final : public ADrivingAction {
public:
    using ADrivingAction::ADrivingAction;
    void Run() override;
};

}  // namespace velkor
