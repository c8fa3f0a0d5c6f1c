#include "race/bots/bot_senses.h"

#include <optional>

#include "car/car.h"
#include "car/car_factory.h"
#include "car/physics/car_physical_body.h"
#include "car/race_cars.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "track/race_line_tracker.h"

namespace velkor::BotSenses {
namespace {

constexpr float CorridorHalfHeight = 2.0f;                  // m
constexpr Vector3 WallProbeHalfExtents{1.0f, 0.25f, 5.0f};  // m
constexpr float WallWarningDistance = 6.0f;                 // m from the centre line
constexpr float WallDistance = 8.0f;

bool IsCar(const SceneObject& object) {
    return object.Tag() == CarFactory::CarTag || object.Tag() == CarFactory::PlayerTag;
}

/// Far more than rounding can move a box by, or change its size by.
constexpr float ReachMargin = 0.01f;  // m
constexpr float ReachScale = 1.001f;
/// More than rounding can change the products along an axis by, however short the axis is.
constexpr float RoundingSlack = 1e-4f;  // m
/// The full test passes over an axis across edges nearer to parallel than about 1e-6: over these surely,
/// and over none beyond the second.
constexpr float SkippedAxisLengthSquared = 5e-7f;
constexpr float CheckedAxisLengthSquared = 2e-6f;

/// The box in which a bot looks for cars, with a ball round it and its axes, as the quick tests use them.
struct Corridor {
    Corridor(const CarPhysicalBody& body, float halfWidth, float length)
        : forward(body.Forward()),
          center(body.GroundPosition() + forward * (length / 2.0f)),
          halfExtents(Abs(Vector3{halfWidth, CorridorHalfHeight, length / 2.0f})),
          radius(halfExtents.Length()) {
        // The axes that Quaternion::LookRotation gives, to rounding.
        axes[2] = forward.Normalized();
        axes[0] = Cross(Vector3::Up, axes[2]).Normalized();
        axes[1] = Cross(axes[2], axes[0]);
        hasAxes = axes[0] != Vector3::Zero;
    }

    /// As the full test takes it.
    OrientedBox Box() const { return {center, halfExtents, Quaternion::LookRotation(forward)}; }

    Vector3 forward;
    Vector3 center;
    Vector3 halfExtents;
    float radius;
    Vector3 axes[3];
    bool hasAxes;
};

enum class Fit { Clear, Overlapping, Unsure };

/// Whether a car's box is clear of the corridor or overlaps it by more than rounding could change, as the
/// full test would find; unsure when it lies so near the edge that only the full test can tell. The body
/// keeps its pose at hand, where the full test asks the scene for the box, and most cars are plainly in or
/// out.
Fit FitOf(const CarPhysicalBody& body, const Corridor& corridor) {
    // A ball round the car's box, about its ground position, that lies beyond the corridor's ball.
    const float reach = body.ReachFromGround() * ReachScale + ReachMargin;
    if (DistanceSquared(body.GroundPosition(), corridor.center) > Square(corridor.radius + reach))
        return Fit::Clear;
    // Abs(boxSize) / 2, as the box keeps it beside the pose.
    const Vector3 half = body.WorldBox().halfExtents;
    if (!corridor.hasAxes) return Fit::Unsure;
    const float margin = ReachMargin + (ReachScale - 1.0f) * (half.x + half.y + half.z);

    // The centre of the car's box in the corridor's own frame. A car whose centre lies inside the corridor
    // overlaps it, which settles most of the cars that are near.
    const Vector3 offset = body.CenterOfMass() - corridor.center;
    const Vector3 centers{Dot(offset, corridor.axes[0]), Dot(offset, corridor.axes[1]),
                          Dot(offset, corridor.axes[2])};
    const Vector3 apart = Abs(centers);
    if (apart.x + margin < corridor.halfExtents.x && apart.y + margin < corridor.halfExtents.y &&
        apart.z + margin < corridor.halfExtents.z)
        return Fit::Overlapping;
    // A car whose ball lies beyond a pair of the corridor's faces is clear, as its box reaches no farther
    // along any axis than the ball, which is grown past rounding: this settles most of the cars that the
    // first ball lets by, behind or beside the corridor, before the car's axes are turned into its frame.
    const float ball = body.Radius() * ReachScale + ReachMargin;
    if (apart.x - ball > corridor.halfExtents.x + margin ||
        apart.y - ball > corridor.halfExtents.y + margin || apart.z - ball > corridor.halfExtents.z + margin)
        return Fit::Clear;

    // Separating axes: the corridor's faces first, which settle most other cars, then the car's faces and
    // the crossings of their edges. Along each, the two overlap where the centres lie nearer than the sum
    // of the boxes' reaches.
    const Vector3 carAxes[3] = {{Dot(body.Right(), corridor.axes[0]), Dot(body.Right(), corridor.axes[1]),
                                 Dot(body.Right(), corridor.axes[2])},
                                {Dot(body.Up(), corridor.axes[0]), Dot(body.Up(), corridor.axes[1]),
                                 Dot(body.Up(), corridor.axes[2])},
                                {Dot(body.Forward(), corridor.axes[0]), Dot(body.Forward(), corridor.axes[1]),
                                 Dot(body.Forward(), corridor.axes[2])}};
    const Vector3 carReaches = Abs(carAxes[0]) * half.x + Abs(carAxes[1]) * half.y + Abs(carAxes[2]) * half.z;
    bool within = true;
    bool overlapping = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float distance = apart[axis] - carReaches[axis];
        if (distance > corridor.halfExtents[axis] + margin) return Fit::Clear;
        overlapping = overlapping && distance + margin < corridor.halfExtents[axis];
        within = within && apart[axis] + carReaches[axis] + margin < corridor.halfExtents[axis];
    }
    if (within) return Fit::Overlapping;

    // An axis across two edges is as long as the sine of their angle, and what it measures is shortened so.
    // The full test passes over the axes of edges that are all but parallel.
    const auto separates = [&](float distance, float reaches, float lengthSquared) {
        if (lengthSquared < SkippedAxisLengthSquared) return false;
        const float slack = margin * std::sqrt(lengthSquared) + RoundingSlack;
        overlapping = overlapping && distance + slack < reaches;
        return lengthSquared > CheckedAxisLengthSquared && distance > reaches + slack;
    };
    // The car's axes as the columns of a rotation into the corridor's frame, with their sizes along each
    // of the corridor's axes.
    float turn[3][3], span[3][3];
    const float corridorHalf[3] = {corridor.halfExtents.x, corridor.halfExtents.y, corridor.halfExtents.z};
    const float carHalf[3] = {half.x, half.y, half.z};
    const float center[3] = {centers.x, centers.y, centers.z};
    for (int own = 0; own < 3; ++own) {
        for (int car = 0; car < 3; ++car) {
            turn[own][car] = carAxes[car][own];
            span[own][car] = std::abs(turn[own][car]);
        }
    }
    for (int car = 0; car < 3; ++car) {
        const float distance =
            std::abs(center[0] * turn[0][car] + center[1] * turn[1][car] + center[2] * turn[2][car]);
        const float reaches = corridorHalf[0] * span[0][car] + corridorHalf[1] * span[1][car] +
                              corridorHalf[2] * span[2][car] + carHalf[car];
        if (separates(distance, reaches, 1.0f)) return Fit::Clear;
    }
    // Across the corridor's axis `own` and the car's axis `car`: the car's axis turned a quarter about the
    // corridor's, along which the car's other two axes reach as far as they reach across the corridor's.
    constexpr int Next[3] = {1, 2, 0};
    constexpr int Last[3] = {2, 0, 1};
    for (int own = 0; own < 3; ++own) {
        const int own1 = Next[own], own2 = Last[own];
        for (int car = 0; car < 3; ++car) {
            const int car1 = Next[car], car2 = Last[car];
            const float distance = std::abs(center[own2] * turn[own1][car] - center[own1] * turn[own2][car]);
            const float reaches = corridorHalf[own1] * span[own2][car] +
                                  corridorHalf[own2] * span[own1][car] + carHalf[car1] * span[own][car2] +
                                  carHalf[car2] * span[own][car1];
            const float lengthSquared = Square(turn[own1][car]) + Square(turn[own2][car]);
            if (separates(distance, reaches, lengthSquared)) return Fit::Clear;
        }
    }
    return overlapping ? Fit::Overlapping : Fit::Unsure;
}

}  // namespace

std::span<Vector3> UpdateFriends(const ICar& car, float halfWidth, float length, CarBuffer& friends) {
    return UpdateFriends(Service<RaceCars>(), car, halfWidth, length, friends);
}

std::size_t CastBox(const RaceCars& cars, const ICar& car, float halfWidth, float length, CastHits& hits) {
    const Corridor corridor(car.Body(), halfWidth, length);
    std::optional<OrientedBox> box;  // for the full test, which few cars need
    // The car's own box reaches into the corridor, which starts at its position.
    hits[0] = &car;
    std::size_t count = 1;
    for (const ICar* other : cars.OnLayer(car.Owner().Layer())) {
        if (other == &car) continue;
        const CarPhysicalBody& body = other->Body();
        const Fit fit = FitOf(body, corridor);
        if (fit == Fit::Clear) continue;
        const BoxCollider& collider = body.GetCollider();
        if (!collider.IsLive() || collider.IsTrigger()) continue;
        if (fit == Fit::Unsure && !collider.Overlaps(box ? *box : box.emplace(corridor.Box()))) continue;
        if (count == hits.size()) break;
        hits[count++] = other;
    }
    return count;
}

std::span<Vector3> UpdateFriends(const RaceCars& cars, const ICar& car, float halfWidth, float length,
                                 CarBuffer& friends) {
    CastHits hits;
    std::size_t count = 0;
    for (const ICar* hit : std::span(hits).first(CastBox(cars, car, halfWidth, length, hits))) {
        if (hit != &car && IsCar(hit->Owner())) friends[count++] = hit->Body().GroundPosition();
    }
    return std::span(friends).first(count);
}

Vector3 Nearest(const ICar& car, std::span<const Vector3> positions) {
    const Vector3 own = car.Body().GroundPosition();
    return std::ranges::min(positions, {},
                            [own](Vector3 position) { return DistanceSquared(position, own); });
}

bool IsBlockedByTrack(const ICar& car) {
    const CarPhysicalBody& body = car.Body();
    const OrientedBox probe(body.GroundPosition() + body.Up() + body.Forward() * WallProbeHalfExtents.z,
                            WallProbeHalfExtents, body.Rotation());
    // A race's track is always on the layer below its cars.
    std::array<Collider*, 1> found;
    return !Service<Physics>().Overlap(probe, MaskOfLayer(car.Owner().Layer() - 1), found).empty();
}

Vector2 ToCenterLineAhead(ICar& car, float metres) {
    return (car.CenterTrack().GetPointAhead(metres).point - car.Body().GroundPosition()).Xz();
}

float WallNearness(ICar& car) {
    const float distance =
        Distance(car.Body().GroundPosition().Xz(), car.CenterTrack().CurrentPoint().point.Xz());
    return InverseLerp(WallWarningDistance, WallDistance, distance);
}

float SteeringAngleTowards(const ICar& car, Vector2 direction) {
    return SignedAngle(direction.Normalized(), car.Body().Forward().Xz());
}

}  // namespace velkor::BotSenses
