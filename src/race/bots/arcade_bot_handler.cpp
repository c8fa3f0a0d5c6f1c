#include "race/bots/arcade_bot_handler.h"

#include "car/car.h"
#include "car/physics/car_physical_body.h"
#include "engine/math/quaternion.h"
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

/// Where the arcade bot steers: along the centre line, back to it once the car strays, and away from the
/// car in front.
class BotBehaviour {
public:
    explicit BotBehaviour(ICar& car) : _car(car) {}

    Vector2 GetTargetDirection() const { return GetAvoidDir() + GetCoherence() + GetAllignment(); }

private:
    /// Away from the nearest car within a second of travel, the harder the nearer it is.
    Vector2 GetAvoidDir() const {
        const float speed = _car.Speed();
        if (speed <= 0.0f) return {};
        BotSenses::CarBuffer friends;
        const auto others = BotSenses::UpdateFriends(_car, AvoidHalfWidth, speed, friends);
        if (others.empty()) return {};

        const Vector3 away = _car.Body().GroundPosition() - BotSenses::Nearest(_car, others);
        const Vector3 line = _car.CenterTrack().GetPointAhead(AvoidLookAhead).direction;
        const Vector3 axis =
            Quaternion::AngleAxis(AvoidAxisDegrees, Vector3::Up) * Vector3{line.x, line.z, 0.0f};
        return Project(away, axis).Xz().Normalized() * Clamp01((speed - away.Length()) / speed);
    }

    /// Back to the centre line, once the car strays.
    Vector2 GetCoherence() const {
        return BotSenses::ToCenterLineAhead(_car, CoherenceLookAhead).Normalized() *
               BotSenses::WallNearness(_car);
    }

    /// Along the centre line a little way ahead.
    Vector2 GetAllignment() const {
        const CarInfo& info = _car.CurrentCarInfo();
        const float lookAhead = Lerp(MinAlignmentLookAhead, MaxAlignmentLookAhead,
                                     _car.Speed() / info.topSpeed * Clamp01(info.driftControl));
        return _car.CenterTrack().GetPointAhead(lookAhead).direction.Xz().Normalized();
    }

    ICar& _car;
};

}  // namespace

void ArcadeBotHandler::Decide() {
    ICar& car = Car();
    _speed.Run();
    controls.steeringAngle = BotSenses::SteeringAngleTowards(car, BotBehaviour(car).GetTargetDirection());
    _reverse.Run();
    FinishStep();
}

}  // namespace velkor
