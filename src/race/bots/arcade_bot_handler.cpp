#include "race/bots/arcade_bot_handler.h"

#include "car/car.h"
#include "engine/scene/transform.h"
#include "race/bots/bot_senses.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

constexpr float AvoidHalfWidth = 0.7f;  // m
constexpr float AvoidLookAhead = 5.0f;
constexpr float AvoidAxisDegrees = 15.0f;
constexpr float CoherenceLookAhead = 6.0f;  // m
constexpr float MinAlignmentLookAhead = 2.0f;
constexpr float MaxAlignmentLookAhead = 20.0f;

/// Away from the nearest car within a second of travel, the harder the nearer it is.
Vector2 Avoidance(ICar& car) {
    const float speed = car.Speed();
    if (speed <= 0.0f) return {};
    BotSenses::CarBuffer buffer;
    const auto others = BotSenses::CarsAhead(car, AvoidHalfWidth, speed, buffer);
    if (others.empty()) return {};

    const Vector3 away = car.GetTransform().Position() - BotSenses::Nearest(car, others);
    const Vector3 line = car.CenterTrack().GetPointAhead(AvoidLookAhead).direction;
    const Vector3 axis = Quaternion::AngleAxis(AvoidAxisDegrees, Vector3::Up) * Vector3{line.x, line.z, 0.0f};
    return Project(away, axis).Xz().Normalized() * Clamp01((speed - away.Length()) / speed);
}

/// Back to the centre line, once the car strays.
Vector2 Coherence(ICar& car) {
    return BotSenses::ToCenterLineAhead(car, CoherenceLookAhead).Normalized() * BotSenses::WallNearness(car);
}

/// Along the centre line a little way ahead.
Vector2 Alignment(ICar& car) {
    const CarInfo& info = car.CurrentCarInfo();
    const float lookAhead = Lerp(MinAlignmentLookAhead, MaxAlignmentLookAhead,
                                 car.Speed() / info.topSpeed * Clamp01(info.driftControl));
    return car.CenterTrack().GetPointAhead(lookAhead).direction.Xz().Normalized();
}

}  // namespace

void ArcadeBotHandler::Decide() {
    ICar& car = Car();
    _speed.Run();
    controls.steeringAngle =
        BotSenses::SteeringAngleTowards(car, Avoidance(car) + Coherence(car) + Alignment(car));
    _reverse.Run();
    FinishStep();
}

}  // namespace velkor
