/*
 * Works out a bot's driving in small actions that pass their results on through the bot's
 * controls. Speed actions set the pedals, while direction actions add their pulls to one sum,
 * which becomes a steering angle. Order matters: avoidance may overwrite the brake and reversing
 * overwrites both pedals, so they come after the speed actions. Finishing comes last, as it hands
 * the controls over and clears the sum.
 */
#include "race/bots/driving_actions.h"

#include "car/assists/brake_assist.h"
#include "car/car.h"
#include "car/physics/car_physical_body.h"
#include "car/race_cars.h"
#include "engine/scene/world.h"
#include "race/bots/bot_senses.h"
#include "race/bots/state_machine_bot_handler.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float MinLookAhead = 10.0f;  // m
constexpr float MinDriftLookAhead = 30.0f;
constexpr float MaxLookAhead = 40.0f;

constexpr float AvoidHalfWidth = 10.0f;  // m
constexpr float AvoidLength = 15.0f;
constexpr std::size_t MaxAvoidedCars = 3;
constexpr float MaxAvoidStrength = 0.3f;
// Forces along the car's heading.
constexpr float PushFromBehind = 0.1f;
constexpr float PushToStartBraking = 0.2f;
constexpr float PushForFullBrake = 0.27f;

constexpr float WallLookAhead = 10.0f;  // m
constexpr float MaxWallStrength = 0.7f;

constexpr float StoppedSpeed = 1.0f;  // m/s

}  // namespace

void BrakeAssistAction::Run() {
    const float pedal = _bot.GetBrakeAssist().Apply(0.0f, _bot.LastLap());
    _bot.controls.thrust = Clamp01(pedal);
    _bot.controls.brakeIntensity = Clamp01(-pedal);
}

void IdealSpeedAction::Run() {
    const bool inBrakeTrigger = TargetSpeed() < _bot.Car().Speed();
    _bot.controls.thrust = inBrakeTrigger ? 0.0f : 1.0f;
    _bot.controls.brakeIntensity = inBrakeTrigger ? 1.0f : 0.0f;
}

float IdealSpeedAction::IdealSpeed(const CarInfo& car, float radius) {
    if (radius == Infinity) return car.topSpeed;
    // With a friction of 9 and a radius of 100 the base speed is 30; a threshold of 0.5 and a
    // drift control of 0.4 raise it by a fifth, to 36.
    return std::sqrt(car.dynamicFriction * radius) *
           (car.staticFrictionThreshold * Clamp01(car.driftControl) + 1.0f);
}

float IdealSpeedAction::TargetSpeed() {
    ICar& car = _bot.Car();
    const CarInfo& info = car.CurrentCarInfo();
    const CurveInfo curve = car.CenterTrack().GetCurve();
    if (curve.state == CurvePoint::Last) return info.topSpeed;

    // Worked out afresh on the way to a curve, then held inside it, so that a changing radius does
    // not move the target. Zero means none is known yet, as for a bot that begins inside a curve.
    if (!curve.IsInside() || _desiredSpeed == 0.0f) _desiredSpeed = IdealSpeed(info, curve.radius);
    if (curve.IsInside()) return _desiredSpeed;
    const float brakingDistance =
        car.MinDistToDesiredSpeedBraking(_desiredSpeed) * _bot.BehaviourConfig().BreakPointDistMultiplier();
    return curve.distance <= brakingDistance ? _desiredSpeed : info.topSpeed;
}

void CalculateCoherenceDirAction::Run() {
    _bot.controls.targetDirection += GetCoherenceDir().Normalized();
}

Vector2 CalculateCoherenceDirAction::GetCoherenceDir() const {
    ICar& car = _bot.Car();
    // Squared, so the view lengthens mostly near top speed: at half of it the pace is 0.25, which
    // gives 17.5 m, or 32.5 m in a drift.
    const float pace = Square(car.Speed() / car.CurrentCarInfo().topSpeed);
    const float lookAhead = Lerp(car.IsDrifting() ? MinDriftLookAhead : MinLookAhead, MaxLookAhead, pace);
    return BotSenses::ToCenterLineAhead(car, lookAhead);
}

CalculateCollisionAvoidDirAction::CalculateCollisionAvoidDirAction(ABotHandler& bot, float avoidForceConstant)
    : ADrivingAction(bot), _avoidForceConstant(avoidForceConstant), _cars(Service<RaceCars>()) {}

void CalculateCollisionAvoidDirAction::Run() {
    const ICar& car = _bot.Car();
    std::span<const Vector3> others =
        BotSenses::UpdateFriends(_cars, car, AvoidHalfWidth, AvoidLength, _friends);
    if (others.empty()) return;
    // These are the first three in the order in which they were switched on, not the nearest
    // three. Nearest below picks among them, and needs the early return above for an empty list.
    others = others.first(std::min(others.size(), MaxAvoidedCars));

    const CarPhysicalBody& body = car.Body();
    const Vector3 forward = body.Forward();
    const auto forwardShare = [&](Vector3 push) { return Dot(Project(push, forward).Xz(), forward.Xz()); };

    const Vector3 push = GetAvoidCollisionDir(others);
    if (forwardShare(push) < PushFromBehind) {
        // The side push gives just the direction; the strength is that of the whole push, up to
        // 0.3, so a car almost dead ahead still turns the bot clearly.
        _bot.controls.targetDirection +=
            Project(push, body.Right()).Xz().Normalized() * std::min(push.Length(), MaxAvoidStrength);
    }
    // The nearest car decides whether to brake, but the push of all of them decides how hard:
    // 0.235 along the heading gives half the brake.
    if (forwardShare(GetAvoidForce(BotSenses::Nearest(car, others))) < -PushToStartBraking) {
        _bot.controls.brakeIntensity =
            InverseLerp(PushToStartBraking, PushForFullBrake, std::abs(Dot(push, forward)));
    }
}

Vector3 CalculateCollisionAvoidDirAction::GetAvoidCollisionDir(std::span<const Vector3> others) const {
    Vector3 push;
    for (const Vector3 other : others) push += GetAvoidForce(other);
    return push;
}

Vector3 CalculateCollisionAvoidDirAction::GetAvoidForce(Vector3 other) const {
    const Vector3 away = _bot.Car().Body().GroundPosition() - other;
    const Vector3 direction = away.Normalized();
    // The force falls with the square of the distance: a constant of 5 gives 0.2 at 5 m and 0.05
    // at 10 m. Two cars on one spot have no direction, and returning early avoids dividing by
    // zero.
    return direction == Vector3::Zero ? direction : direction * (_avoidForceConstant / away.LengthSquared());
}

void CalculateWallsAvoidDirAction::Run() {
    // At 7 m from the centre line the strength is 0.5; from 7.4 m on the cap holds it at 0.7.
    const float strength = std::min(BotSenses::WallNearness(_bot.Car()), MaxWallStrength);
    if (strength == 0.0f) return;
    _bot.controls.targetDirection +=
        BotSenses::ToCenterLineAhead(_bot.Car(), WallLookAhead).Normalized() * strength;
}

void CalculateSteeringAngle::Run() {
    _bot.controls.steeringAngle = BotSenses::SteeringAngleTowards(_bot.Car(), _bot.controls.targetDirection);
}

void DecideReverseAction::Run() {
    // Speed is tested first, so the physics probe is spared while the car is moving on.
    _bot.SetCanReverse(_bot.Car().Speed() < StoppedSpeed && BotSenses::IsBlockedByTrack(_bot.Car()));
    if (!_bot.CanReverse()) return;
    _bot.controls.thrust = -1.0f;
    _bot.controls.brakeIntensity = 0.0f;
}

void FinishAction::Run() {
    _bot.FinishStep();
}

}  // namespace velkor
