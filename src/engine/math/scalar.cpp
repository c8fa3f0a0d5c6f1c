/*
 * Advances a damped spring by one step, with the velocity kept by the caller between calls; the
 * angle version only moves the target first.
 */
#include "engine/math/scalar.h"

namespace velkor {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2.0f / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    // Capping the offset pulls the spring's aim closer, which limits the speed.
    const float offset = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float drift = (velocity + frequency * offset) * deltaTime;
    const float next = current - offset + (offset + drift) * decay;
    velocity = (velocity - frequency * drift) * decay;

    // The product is positive once next has passed the target, and zero when it starts or lands
    // there.
    const bool arrived = (target - current) * (next - target) >= 0.0f;
    if (!arrived) return next;
    velocity = 0.0f;
    return target;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // From 350 to 10 the target becomes 370, so results can leave 0...360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                      maxSpeed);
}

}  // namespace velkor
