#include "race/bots/bot_senses.h"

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

/// Room for the cars that a corridor senses at once, the bot's own among them.
constexpr std::size_t MaxSensed = std::tuple_size_v<CarBuffer>;
/// Far more than rounding can move a box by, or change its size by.
constexpr float ReachMargin = 0.01f;  // m
constexpr float ReachScale = 1.001f;

/// The box in which a bot looks for cars, and a ball round it.
struct Corridor {
    Corridor(const ICar& car, float halfWidth, float length) {
        const CarPhysicalBody& body = car.Body();
        const Vector3 forward = body.Forward();
        box = {body.GroundPosition() + forward * (length / 2.0f),
               {halfWidth, CorridorHalfHeight, length / 2.0f},
               Quaternion::LookRotation(forward)};
        radius = box.halfExtents.Length();
    }

    OrientedBox box;
    float radius;
};

/// Whether a ball round the car's box lies beyond the corridor's ball or beyond a face of the corridor, so
/// that the box is clear of it, as the full test would find. The body keeps the pose that it gives its
/// object, and so its box collider, at hand: this costs a few products, where the full test asks the scene
/// for the box, and most cars of a race are far from a bot's corridor.
bool IsClearOf(const CarPhysicalBody& body, const Corridor& corridor) {
    const float reach = body.Radius() * ReachScale + ReachMargin;
    // The ground position is as far from the centre of the box as the chassis puts it.
    const float apart = corridor.radius + reach + body.Chassis().boxCenter.Length();
    if (DistanceSquared(body.GroundPosition(), corridor.box.center) > Square(apart)) return true;

    const OrientedBox& box = corridor.box;
    const Vector3 offset = box.ToLocalPoint(body.CenterOfMass());
    return std::abs(offset.x) > box.halfExtents.x + reach || std::abs(offset.y) > box.halfExtents.y + reach ||
           std::abs(offset.z) > box.halfExtents.z + reach;
}

/// Whether the car's box lies within the corridor, clear of its faces by more than rounding could change,
/// so that the full test would find the two overlapping.
bool IsWithin(const CarPhysicalBody& body, const Corridor& corridor) {
    const OrientedBox& box = corridor.box;
    const Vector3 half = Abs(body.Chassis().boxSize) / 2.0f;
    const Vector3 reach = Abs(box.ToLocalDirection(body.Right())) * half.x +
                          Abs(box.ToLocalDirection(body.Up())) * half.y +
                          Abs(box.ToLocalDirection(body.Forward())) * half.z;
    const Vector3 extent = Abs(box.ToLocalPoint(body.CenterOfMass())) + reach * ReachScale;
    return extent.x + ReachMargin < box.halfExtents.x && extent.y + ReachMargin < box.halfExtents.y &&
           extent.z + ReachMargin < box.halfExtents.z;
}

}  // namespace

std::span<Vector3> UpdateFriends(const ICar& car, float halfWidth, float length, CarBuffer& friends) {
    const Corridor corridor(car, halfWidth, length);
    // The car's own box reaches into the corridor, which starts at its position.
    std::size_t sensed = 1;
    std::size_t count = 0;
    for (const ICar* other : Service<RaceCars>().OnLayer(car.Owner().Layer())) {
        if (other == &car) continue;
        const CarPhysicalBody& body = other->Body();
        if (IsClearOf(body, corridor)) continue;
        const BoxCollider& collider = body.GetCollider();
        if (!collider.IsLive() || collider.IsTrigger()) continue;
        if (!IsWithin(body, corridor) && !collider.Overlaps(corridor.box)) continue;
        if (++sensed > MaxSensed) break;
        if (IsCar(other->Owner())) friends[count++] = body.GroundPosition();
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
