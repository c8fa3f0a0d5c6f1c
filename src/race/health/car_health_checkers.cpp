/*
 * Judges a car by height and by time in the air, each verdict staying unhealthy until Reset.
 */
#include "race/health/car_health_checkers.h"

#include <algorithm>

#include "car/car.h"

namespace velkor {
namespace {

constexpr float WorldFloorHeight = -15.0f;  // m
constexpr int MaxAirborneSteps = 150;

}  // namespace

bool HealthCheckWorldFloorPosition::Healthy(const ICar& car) {
    _healthy = _healthy && car.Body().GroundPosition().y > WorldFloorHeight;
    return _healthy;
}

bool HealthCheckInfiniteFalling::Healthy(const ICar& car) {
    // Ground contact counts down instead of clearing: 100 airborne steps, 20 grounded and 70
    // airborne reach 150, which fails.
    _jumpCount = std::max(_jumpCount + (car.Body().IsJumping() ? 1 : -1), 0);
    _healthy = _healthy && _jumpCount < MaxAirborneSteps;
    return _healthy;
}

void HealthCheckInfiniteFalling::Reset() {
    _healthy = true;
    _jumpCount = 0;
}

}  // namespace velkor
