#include "car/physics/car_logic.h"

#include "car/collision/collision.h"
#include "car/physics/car_logic_cache.h"

namespace velkor {
namespace {

constexpr float MaxTilt = 45.0f;  // degrees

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
    const auto move = Collision::ShortenMove(_physics, start, end - start, _groundLayerMask,
                                             _cache.Body().GroundMemory({Min(start, end), Max(start, end)}));
    if (!move) return std::nullopt;
    return start + *move - end;
}

CollisionResolution CarLogic::AggregateStaticCollision() const {
    return _staticSolver.SolveStaticCollision(_cache);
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
