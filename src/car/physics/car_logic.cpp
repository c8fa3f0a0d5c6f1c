#include "car/physics/car_logic.h"

#include "car/collision/collision.h"
#include "car/physics/car_logic_cache.h"

namespace velkor {
namespace {

constexpr float MaxTilt = 45.0f;  // degrees
/// How far inside the box a move keeps for it to need no cast: far more than a ray's hit can lie off its
/// triangle, or the box's test of the track can miss of a triangle that reaches into it.
constexpr float ClearMargin = 0.05f;  // m

Vector3 WrapDegrees(const Vector3& angles) {
    return {Repeat(angles.x, 360.0f), Repeat(angles.y, 360.0f), Repeat(angles.z, 360.0f)};
}

}  // namespace

CarLogic::CarLogic(const Physics& physics, CarLogicCache& cache, CarDynamics dynamics,
                   std::uint32_t groundLayerMask)
    : _physics(physics),
      _cache(cache),
      _dynamics(std::move(dynamics)),
      _toppleClampAssist(MaxTilt),
      _staticSolver(physics, groundLayerMask),
      _groundLayerMask(groundLayerMask) {}

void CarLogic::Step(float deltaTime, const UserInput& input) {
    _stepsFromClearStand = _clearStand && _clearStand->pose == _cache.Body().Poses();
    _dynamics.Step(deltaTime, input);
    ApplyToppleAssist();
    _cache.Body().SyncToRigidBody(_cache.Rb());
}

void CarLogic::ApplyContinuousCollision(const Vector3& start) {
    RigidBody& rb = _cache.Rb();
    if (const auto offset = GetContinuousCollisionOffset(start, rb.position)) {
        rb.position += *offset;
        _cache.Body().SyncToRigidBody(rb);
    }
}

std::optional<Vector3> CarLogic::GetContinuousCollisionOffset(const Vector3& start,
                                                              const Vector3& end) const {
    // Most steps keep within the box that met nothing, and the ray along them would meet nothing either.
    if (KeepsClear(start, end)) return std::nullopt;
    const auto move = Collision::ShortenMove(_physics, start, end - start, _groundLayerMask,
                                             _cache.Body().GroundMemory({Min(start, end), Max(start, end)}));
    if (!move) return std::nullopt;
    return start + *move - end;
}

bool CarLogic::KeepsClear(const Vector3& start, const Vector3& end) const {
    if (!_stepsFromClearStand) return false;
    // The box is convex: a move between two points inside it stays inside it.
    const OrientedBox& box = _clearStand->box;
    const Vector3 inside = box.halfExtents - Vector3::One * ClearMargin;
    const auto holds = [&](const Vector3& point) {
        const Vector3 local = Abs(box.ToLocalPoint(point));
        return local.x < inside.x && local.y < inside.y && local.z < inside.z;
    };
    return holds(start) && holds(end) && _physics.Holds(_clearStand->track);
}

CollisionResolution CarLogic::AggregateStaticCollision() {
    bool metNothing = false;
    CollisionResolution resolution = _staticSolver.SolveStaticCollision(_cache, &metNothing);
    CarPhysicalBody& body = _cache.Body();
    // A memory that holds later held now too, as what it counts only grows: it need not be asked now.
    const CastMemory& track = body.Wheels().front().GroundMemory();
    if (metNothing && track.layers == _groundLayerMask) {
        _clearStand = {body.WorldBox(), track, body.Poses()};
    } else {
        _clearStand.reset();
    }
    return resolution;
}

void CarLogic::ApplyCollision(const CollisionResolution& resolution) {
    RigidBody& rb = _cache.Rb();
    rb.position += resolution.positionCorrection;
    rb.velocity += resolution.linearVelocityChange;
    rb.angularVelocity += resolution.angularVelocityChange;
    _cache.Body().SyncToRigidBody(rb);
}

void CarLogic::ApplyToppleAssist() {
    const CarPhysicalBody& body = _cache.Body();
    RigidBody& rb = _cache.Rb();
    const auto correction = _toppleClampAssist.GetClampingRotation(Vector3::Up, body.Up(), -body.Right());
    rb.eulerAngles =
        correction ? (*correction * rb.Orientation()).EulerAngles() : WrapDegrees(rb.eulerAngles);
}

}  // namespace velkor
