/*
 * Times how long a braking car has been stuck, to tell when it should back up. Each Track call
 * that does not find it stuck moves the start of reversing to a second from now, so only an
 * unbroken second lets it come due.
 */
#include "car/physics/car_reverse_tracker.h"

#include <algorithm>
#include <array>

#include "car/physics/car_physical_body.h"
#include "car/physics/rigid_body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr double HoldTime = 1.0;      // s
constexpr float MaxSpeed = 3.0f;      // m/s
constexpr float ProbeReach = 1.0f;    // m ahead of the nose
constexpr float ProbeOverlap = 0.1f;  // m behind the nose

}  // namespace

void CarReverseTracker::Track(double clockTime, float breakIntensity) {
    // Once reversing, speed and obstacles no longer matter: only releasing the brake ends it.
    const bool isStuck =
        breakIntensity != 0.0f &&
        (Reversing(clockTime) || (_rb.velocity.LengthSquared() <= Square(MaxSpeed) && !NoCollidersAhead()));
    if (!isStuck) _startReverseTime = clockTime + HoldTime;
}

bool CarReverseTracker::NoCollidersAhead() const {
    OrientedBox probe = _body.WorldBox();
    // With a half length of 2 m the probe is centred 2.45 m ahead and spans 1.9 to 3 m.
    probe.center += _body.Forward() * (probe.halfExtents.z + (ProbeReach - ProbeOverlap) / 2.0f);
    probe.halfExtents.z = (ProbeReach + ProbeOverlap) / 2.0f;

    std::array<Collider*, 4> buffer;
    // The probe reaches into the car's own box, so its own collider must not count.
    return std::ranges::all_of(Service<Physics>().Overlap(probe, _obstacleMask, buffer),
                               [this](const Collider* found) { return found == &_body.GetCollider(); });
}

}  // namespace velkor
